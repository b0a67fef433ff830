// long_text.h: whole-number texts too long to write out.
//
// The digit order's passes make texts that double in length each pass: a
// few dozen significant digits and then up to billions of zeros. They are
// kept as their leading digits and a count of the zeros after them, and
// read without being written out, giving exactly the number GMP reads from
// the whole text: the text's whole number cut to the number's limbs.
#ifndef QUORVIX_LONG_TEXT_H
#define QUORVIX_LONG_TEXT_H

#include <gmp.h>

#include <cstdint>
#include <string>

namespace quorvix {

// head followed by zeros '0' bytes. head holds digits only.
struct LongText {
  std::string head;
  std::uint64_t zeros = 0;

  std::uint64_t size() const { return head.size() + zeros; }
};

// The text NumberToText writes for a number that is 0 or a whole number of
// at least 1, with the zeros beyond kMaterialisedText digits counted, not
// written. storage is scratch space.
void ToLongText(mpf_srcptr x, std::string& storage, LongText& out);

// Texts up to this length are written out and read by GMP itself.
inline constexpr std::uint64_t kMaterialisedText = 4096;

// Reads the text `first` followed by `second` (either may be empty) into
// target as GMP reads it; an empty text leaves target as it was. Texts up
// to writtenUpTo bytes are written out and read by GMP, longer ones are
// read from their digits. Returns false, target untouched, when the number
// cannot be decided.
bool ReadLongText(const LongText& first, const LongText& second, mpf_ptr target,
                  std::uint64_t writtenUpTo = kMaterialisedText);

// What ReadLongText does for texts it does not write out, for the digits
// D1 * 10^e1 + D2 * 10^e2 (e1 > e2, D2 may be 0): exactly when 10^e1 is
// small enough to compute, else from bounds computed with workingBits bits
// and refined until the limbs are decided. Exposed to test both ways.
bool ReadWholeNumber(mpz_srcptr d1, std::uint64_t e1, mpz_srcptr d2, std::uint64_t e2, mpf_ptr target,
                     unsigned long workingBits);

}  // namespace quorvix

#endif
