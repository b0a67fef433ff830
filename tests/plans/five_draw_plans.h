// The first five draws of the synthetic history and, for one formula, the
// plan text of each digit kind, worked out by hand from the calculator's
// digits:
//
//   source  evaluation text             digits      digit order  next special
//   002     15k07i41l13l002hl79h        4068931527  3152740689   19
//   003     33k45i19l36l003hl23h        6519748032  4803265197   26
//   004     30k43i26l13l004hl45h        7815096342  9634278150   41
//   005     34k09i41l21l005hl57h        7248361905  6190572483   (prediction 006)
//
// Heads left after folding: 20134, 30142, 42310, 10243.
#ifndef MORVANE_TESTS_PLANS_FIVE_DRAW_PLANS_H
#define MORVANE_TESTS_PLANS_FIVE_DRAW_PLANS_H

#include <array>
#include <string_view>

namespace morvane::testing {

// Letters a to g take the draw's seven numbers by position, two digits each, as the evaluation
// texts in the table show: for draw 002, a is 15, b is 07, g is 41 and d is 13, with k, i and l as
// operators between them.
inline constexpr std::string_view kFiveDrawFormula = "akbigld";

// The same records as the first five lines of tests/fixtures/synthetic_draws.txt.
inline constexpr std::array<std::string_view, 5> kFiveDraws = {
    "20190103-001/49,48,08,24,36,22,02", "20190106-002/15,07,06,13,03,38,41",
    "20190109-003/33,45,46,36,05,04,19", "20190111-004/30,43,11,13,44,19,26",
    "20190114-005/34,09,26,21,48,16,41"};

// One expected plan for one kind, with the counts that go with its text; kind is the index
// PlanKillRule takes, and countIndex + 1 is the kill count, so kinds 4 to 7, with -1, run with a
// count of 0.
struct FiveDrawPlan {
  int kind;
  int countIndex;  // item of the kill-count selector, -1 for none
  std::string_view countLabel, kindLabel;
  // hits and misses count the three result lines; currentHits and currentMisses count only the run
  // at the end, so verdicts 对, 错, 错 give 0 and 2, and 错, 对, 对 give 2 and 0.
  int hits, misses, currentHits, currentMisses;
  // The whole plan text: CRLF-led lines for issues 003 to 005, a prediction line for 006, then the
  // footer.
  std::string_view text;
};

// Kind 2 shows how a line arises: source 002's digit order 3152740689 with a count of 4 kills its
// last four digits, 0689, and draw 003's special 19 ends in 9, so that line is a miss; ★ marks a
// hit, ☆ a miss or a prediction.
inline constexpr std::array<FiveDrawPlan, 8> kFiveDrawPlans = {{
    {0, 1, "杀2头", "(特)杀头数", 2, 1, 1, 0,
     "\r\n003-003  『杀2头』 ★★开★★  【34】1 →对"
     "\r\n004-004  『杀2头』 ☆☆开☆☆  【42】2 →错"
     "\r\n005-005  『杀2头』 ★★开★★  【10】4 →对"
     "\r\n006-006  『杀2头』 ☆☆开☆☆  【43】??→测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {1, 4, "杀5半", "(特)杀半头", 1, 2, 0, 2,
     "\r\n003-003  『杀5半』 ★★开★★  【2头单-0头单-3头单-4头单-4头双-】1头单 →对"
     "\r\n004-004  『杀5半』 ☆☆开☆☆  【3头单-2头双-0头双-4头双-3头双-】2头双 →错"
     "\r\n005-005  『杀5半』 ☆☆开☆☆  【3头双-4头单-0头双-2头双-0头单-】4头单 →错"
     "\r\n006-006  『杀5半』 ☆☆开☆☆  【3头双-1头单-2头单-4头单-1头双-】????? →测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {2, 3, "杀4尾", "(特)杀尾数", 1, 2, 0, 1,
     "\r\n003-003  『杀4尾』 ☆☆开☆☆  【0689】9 →错"
     "\r\n004-004  『杀4尾』 ★★开★★  【5197】6 →对"
     "\r\n005-005  『杀4尾』 ☆☆开☆☆  【8150】1 →错"
     "\r\n006-006  『杀4尾』 ☆☆开☆☆  【2483】??→测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {3, 2, "杀3合尾", "(特)杀合尾", 2, 1, 0, 1,
     "\r\n003-003  『杀3合尾』 ★★开★★  【689】0 →对"
     "\r\n004-004  『杀3合尾』 ★★开★★  【197】8 →对"
     "\r\n005-005  『杀3合尾』 ☆☆开☆☆  【150】5 →错"
     "\r\n006-006  『杀3合尾』 ☆☆开☆☆  【483】??→测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {4, -1, "", "(特)杀大小", 2, 1, 1, 0,
     "\r\n003-003  『(特)杀大小』 ★★开★★  【大】小 →对"
     "\r\n004-004  『(特)杀大小』 ☆☆开☆☆  【大】大 →错"
     "\r\n005-005  『(特)杀大小』 ★★开★★  【小】大 →对"
     "\r\n006-006  『(特)杀大小』 ☆☆开☆☆  【小】?? →测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {5, -1, "", "(特)杀合数大小", 0, 3, 0, 3,
     "\r\n003-003  『(特)杀合数大小』 ☆☆开☆☆  【大】大 →错"
     "\r\n004-004  『(特)杀合数大小』 ☆☆开☆☆  【大】大 →错"
     "\r\n005-005  『(特)杀合数大小』 ☆☆开☆☆  【小】小 →错"
     "\r\n006-006  『(特)杀合数大小』 ☆☆开☆☆  【小】?? →测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {6, -1, "", "(特)杀单双", 2, 1, 2, 0,
     "\r\n003-003  『(特)杀单双』 ☆☆开☆☆  【单】单 →错"
     "\r\n004-004  『(特)杀单双』 ★★开★★  【单】双 →对"
     "\r\n005-005  『(特)杀单双』 ★★开★★  【双】单 →对"
     "\r\n006-006  『(特)杀单双』 ☆☆开☆☆  【单】?? →测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {7, -1, "", "(特)杀合数单双", 3, 0, 3, 0,
     "\r\n003-003  『(特)杀合数单双』 ★★开★★  【单】双 →对"
     "\r\n004-004  『(特)杀合数单双』 ★★开★★  【单】双 →对"
     "\r\n005-005  『(特)杀合数单双』 ★★开★★  【双】单 →对"
     "\r\n006-006  『(特)杀合数单双』 ☆☆开☆☆  【单】?? →测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
}};

}  // namespace morvane::testing

#endif
