// synthetic_history.h: the made-up draw history every benchmark works on.
// The records are valid draws as the draw loader reads them: a real date
// every two or three days from 1 January 2000, the issue counted from 001
// again each year, seven distinct numbers from 01 to 49, drawn from a fixed
// seed. They are no real draws.
#ifndef MORVANE_BENCHMARKS_SYNTHETIC_HISTORY_H
#define MORVANE_BENCHMARKS_SYNTHETIC_HISTORY_H

#include <string>
#include <vector>

#include "core/draw_history.h"

namespace morvane::bench {

// count records "yyyymmdd-iii/n1,n2,...,n7", oldest first.
std::vector<std::string> SyntheticDrawRecords(int count, unsigned seed);

// The history the draw loader makes of those records, every draw labelled.
DrawHistory SyntheticDrawHistory(int count, unsigned seed);

}  // namespace morvane::bench

#endif
