// db_value.h: one field value as a record set reads and writes it.
#ifndef MORVANE_CORE_DB_DB_VALUE_H
#define MORVANE_CORE_DB_DB_VALUE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace morvane {

// Empty is "no value at all" (a failed read); Null is the database's NULL.
// The program's tables hold texts; a SELECT may also give numbers.
class DbValue {
 public:
  enum class Kind { Empty, Null, Integer, Real, Text };

  DbValue() = default;
  DbValue(std::string text) : value_(std::move(text)) {}
  DbValue(std::string_view text) : value_(std::string(text)) {}
  DbValue(const char* text) : value_(std::string(text)) {}
  DbValue(std::int64_t number) : value_(number) {}
  DbValue(int number) : value_(std::int64_t{number}) {}
  DbValue(double number) : value_(number) {}
  static DbValue Null() { DbValue v; v.value_ = NullValue{}; return v; }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsEmpty() const { return kind() == Kind::Empty; }
  bool IsNull() const { return kind() == Kind::Null; }

  // What the callers show and parse: empty for Empty and Null, integers in
  // plain decimal, reals as "%.13g".
  std::string ToText() const;
  // The number held, 0 for every other kind.
  std::int64_t IntegerValue() const;
  double RealValue() const;

  bool operator==(const DbValue&) const = default;

 private:
  struct NullValue {
    bool operator==(const NullValue&) const = default;
  };
  std::variant<std::monostate, NullValue, std::int64_t, double, std::string> value_;
};

}  // namespace morvane

#endif
