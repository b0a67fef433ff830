// number.h: a GMP float that clears itself.
#ifndef QUORVIX_NUMBER_H
#define QUORVIX_NUMBER_H

#include <gmp.h>

namespace quorvix {

// Made at the default precision in force when it is constructed, 0.
class Number {
 public:
  Number() { mpf_init(value_); }
  ~Number() { mpf_clear(value_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;

  mpf_ptr get() { return value_; }
  mpf_srcptr get() const { return value_; }

 private:
  mpf_t value_;
};

}  // namespace quorvix

#endif
