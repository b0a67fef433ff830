// A five-draw history and, for one formula, the plan text of each digit
// kind, worked out by hand from the calculator's digits:
//
//   draw    evaluation text             digits      digit order
//   096     05k11i49l27l096hl95h        8172395064  9506481723
//   097     02k08i06l25l097hl47h        8167025943  2594381670
//   098     09k14i19l30l098hl64h        1564280379  8037915642
//   099     01k12i28l34l099hl75h        1234687905  8790512346
//
// The next special numbers are 06, 19 and 28; the last issue 099 makes the
// prediction 100.
#ifndef MORVANE_TESTS_PLANS_FIVE_DRAW_PLANS_H
#define MORVANE_TESTS_PLANS_FIVE_DRAW_PLANS_H

#include <array>
#include <string_view>

namespace morvane::testing {

inline constexpr std::string_view kFiveDrawFormula = "akbigld";

inline constexpr std::array<std::string_view, 5> kFiveDraws = {
    "20240101-095/03,15,22,31,40,44,10", "20240103-096/05,11,19,27,33,46,49",
    "20240105-097/02,08,17,25,36,41,06", "20240107-098/09,14,21,30,38,45,19",
    "20240109-099/01,12,23,34,42,47,28"};

struct FiveDrawPlan {
  int kind;
  int countIndex;  // item of the kill-count selector, -1 for none
  std::string_view countLabel, kindLabel;
  int hits, misses, currentHits, currentMisses;
  std::string_view text;
};

inline constexpr std::array<FiveDrawPlan, 8> kFiveDrawPlans = {{
    {0, 1, "杀2头", "(特)杀头数", 2, 1, 0, 1,
     "\r\n097-097  『杀2头』 ★★开★★  【23】0 →对"
     "\r\n098-098  『杀2头』 ★★开★★  【20】1 →对"
     "\r\n099-099  『杀2头』 ☆☆开☆☆  【42】2 →错"
     "\r\n100-100  『杀2头』 ☆☆开☆☆  【41】??→测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {1, 4, "杀5半", "(特)杀半头", 1, 2, 0, 1,
     "\r\n097-097  『杀5半』 ☆☆开☆☆  【4头单-0头双-3头双-1头单-1头双-】0头双 →错"
     "\r\n098-098  『杀5半』 ★★开★★  【4头单-0头双-3头单-3头双-0头单-】1头单 →对"
     "\r\n099-099  『杀5半』 ☆☆开☆☆  【0头双-2头双-3头单-2头单-1头单-】2头双 →错"
     "\r\n100-100  『杀5半』 ☆☆开☆☆  【0头双-1头单-1头双-2头单-3头单-】????? →测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {2, 6, "杀7尾", "(特)杀尾数", 2, 1, 2, 0,
     "\r\n097-097  『杀7尾』 ☆☆开☆☆  【6481723】6 →错"
     "\r\n098-098  『杀7尾』 ★★开★★  【4381670】9 →对"
     "\r\n099-099  『杀7尾』 ★★开★★  【7915642】8 →对"
     "\r\n100-100  『杀7尾』 ☆☆开☆☆  【0512346】??→测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {3, 2, "杀3合尾", "(特)杀合尾", 2, 1, 1, 0,
     "\r\n097-097  『杀3合尾』 ★★开★★  【723】6 →对"
     "\r\n098-098  『杀3合尾』 ☆☆开☆☆  【670】0 →错"
     "\r\n099-099  『杀3合尾』 ★★开★★  【642】0 →对"
     "\r\n100-100  『杀3合尾』 ☆☆开☆☆  【346】??→测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {4, -1, "", "(特)杀大小", 1, 2, 1, 0,
     "\r\n097-097  『(特)杀大小』 ☆☆开☆☆  【小】小 →错"
     "\r\n098-098  『(特)杀大小』 ☆☆开☆☆  【小】小 →错"
     "\r\n099-099  『(特)杀大小』 ★★开★★  【小】大 →对"
     "\r\n100-100  『(特)杀大小』 ☆☆开☆☆  【大】?? →测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {5, -1, "", "(特)杀合数大小", 3, 0, 3, 0,
     "\r\n097-097  『(特)杀合数大小』 ★★开★★  【小】大 →对"
     "\r\n098-098  『(特)杀合数大小』 ★★开★★  【小】大 →对"
     "\r\n099-099  『(特)杀合数大小』 ★★开★★  【小】大 →对"
     "\r\n100-100  『(特)杀合数大小』 ☆☆开☆☆  【大】?? →测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {6, -1, "", "(特)杀单双", 2, 1, 0, 1,
     "\r\n097-097  『(特)杀单双』 ★★开★★  【单】双 →对"
     "\r\n098-098  『(特)杀单双』 ★★开★★  【双】单 →对"
     "\r\n099-099  『(特)杀单双』 ☆☆开☆☆  【双】双 →错"
     "\r\n100-100  『(特)杀单双』 ☆☆开☆☆  【双】?? →测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
    {7, -1, "", "(特)杀合数单双", 1, 2, 0, 2,
     "\r\n097-097  『(特)杀合数单双』 ★★开★★  【单】双 →对"
     "\r\n098-098  『(特)杀合数单双』 ☆☆开☆☆  【双】双 →错"
     "\r\n099-099  『(特)杀合数单双』 ☆☆开☆☆  【双】双 →错"
     "\r\n100-100  『(特)杀合数单双』 ☆☆开☆☆  【双】?? →测"
     "\r\n\r\nMorvane V5.4\r\n\r\n"},
}};

}  // namespace morvane::testing

#endif
