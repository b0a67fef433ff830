/*
 * Gives the held value as text or as a number by its kind, and a kind that does not match gives
 * empty text or zero instead of failing.
 */
#include "db_value.h"

#include <cstdio>

namespace morvane {

std::string DbValue::ToText() const {
  switch (kind()) {
    case Kind::Integer:
      return std::to_string(std::get<std::int64_t>(value_));
    case Kind::Real: {
      char buffer[32];
      // Uses 13 significant digits, so 0.1 shows as "0.1" and not as a long binary expansion, and
      // 2.5e20 shows as "2.5e+20".
      std::snprintf(buffer, sizeof buffer, "%.13g", std::get<double>(value_));
      return buffer;
    }
    case Kind::Text:
      return std::get<std::string>(value_);
    case Kind::Empty:
    case Kind::Null:
      break;
  }
  return {};
}

std::int64_t DbValue::IntegerValue() const {
  const auto* number = std::get_if<std::int64_t>(&value_);
  return number ? *number : 0;
}

double DbValue::RealValue() const {
  const auto* number = std::get_if<double>(&value_);
  return number ? *number : 0.0;
}

}  // namespace morvane
