// Script lines the parser refuses, each with the words its reason must hold.
// The parser's own test runs every line; the end-to-end test runs those of
// the named lookups and checks through the launcher.
#pragma once

#include <string_view>

namespace dravo::testing {

// One refused script line together with a fragment of the reason the parser must give for it.
struct MalformedLine {
  // The script line exactly as the parser receives it, trailing blanks, tabs and comments
  // included, since those are what some entries test.
  const char* Line;
  const char* Reason;  // a part of the reason given
};

// Each Reason is only a fragment and need not be the whole message. For example, "not \"red\""
// stands for the colour message, and "from 1 to" leaves out the upper bound. Several lines share
// one reason, such as "too many arguments" or "missing argument", so the table pins down which
// condition is refused and leaves the message's wording mostly free. The entries for "fail disk
// read after 10" and "fail disk write after -5" show that the "after" form is refused for reads
// and refused for negative counts.
inline constexpr MalformedLine MalformedLines[] = {
    {"fly 1 2", "unknown command \"fly\""},
    {"click-on", "missing argument: usage is \"click-on CAPTION\""},
    {"move-to   ", "missing argument: usage is \"move-to CAPTION\""},
    {"pick", "missing argument: usage is \"pick ITEM\""},
    {"close # the window", "missing argument: usage is \"close TITLE\""},
    {"expect-window", "missing argument: usage is \"expect-window TITLE\""},
    {"expect-no-window", "missing argument: usage is \"expect-no-window TITLE\""},
    {"expect-text \t", "missing argument: usage is \"expect-text TEXT\""},
    {"expect-pixel 1 2", "missing argument: usage is \"expect-pixel X Y COLOUR\""},
    {"expect-pixel 1 2 3 4", "too many arguments"},
    {"expect-pixel 1 2 16", "the colour must be a whole number from 0 to 15, not \"16\""},
    {"expect-pixel 1 2 red", "not \"red\""},
    {"expect-pixel 5000 2 1", "X must be a whole number from 0 to 4095"},
    {"expect-file C:\\A.TXT", "missing argument: usage is \"expect-file PATH BYTES\""},
    {"expect-file C:\\A B 12", "too many arguments"},
    {"expect-file C:\\A.TXT -1", "the size must be a whole number of bytes"},
    {"expect-file C:\\A.TXT like b.txt", "too many arguments"},
    {"expect-file C:\\A.TXT matches", "the size must be a whole number of bytes"},
    {"expect-file C:\\A.TXT matches b c", "too many arguments"},
    {"expect-control", "missing argument: usage is \"expect-control TITLE N VALUE\""},
    {"expect-control Card", "needs a window title, then a control number from 1 to 25"},
    {"expect-control 3 on", "needs a window title, then a control number"},
    {"expect-control Card 26 x", "needs a window title, then a control number"},
    {"click-on-it OK", "unknown command \"click-on-it\""},
    {"acceleration", "missing argument: usage is \"acceleration on|off\""},
    {"acceleration on off", "too many arguments"},
    {"acceleration 1", "acceleration is \"on\" or \"off\", not \"1\""},
    {"move", "missing argument"},
    {"move 10", "missing argument"},
    {"move 1 2 3", "too many arguments"},
    {"move -1 5", "X must be a whole number from 0 to 4095"},
    {"move 5 4096", "Y must be a whole number from 0 to 4095"},
    {"move 1.5 2", "not \"1.5\""},
    {"move 99999999999999 2", "from 0 to 4095"},
    {"jump a b", "X must be"},
    {"click left right", "too many arguments"},
    {"click top", "unknown button \"top\""},
    {"press", "missing argument"},
    {"release", "missing argument"},
    {"press 1", "unknown button"},
    {"key", "missing argument"},
    {"key ENTER ESC", "not a number"},
    {"key 0 75 1", "too many arguments"},
    {"key SPACEBAR", "unknown key \"SPACEBAR\""},
    {"key 256", "unknown key \"256\""},
    {"key 0", "give its scan code too"},
    {"key 65 66", "must start with 0"},
    {"key 0 300", "not a number from 0 to 255"},
    {"type", "type needs the text"},
    {"type ", "type needs the text"},
    {"type   ", "type needs the text"},
    {"type #hash", "type needs the text"},
    {"wait", "missing argument"},
    {"wait -1", "whole number of clock ticks"},
    {"wait 2 3", "too many arguments"},
    {"wait ten", "not \"ten\""},
    {"shot", "missing argument"},
    {"shot a b", "too many arguments"},
    {"shot ../escape", "may use only letters"},
    {"shot a/b", "may use only letters"},
    {"shot .hidden", "must not start with '.'"},
    {"shot a..b", "\"..\""},
    {"shot sp\xE9", "may use only letters"},
    {"fail", "missing argument"},
    {"fail disk", "missing argument"},
    {"fail disk erase", "unknown disk step \"erase\""},
    {"fail disk read 0", "from 1 to"},
    {"fail disk read 1 2", "too many arguments"},
    {"fail disk read after 10", "too many arguments"},  // only a write fails part-way
    {"fail disk write 1 after", "missing argument"},
    {"fail disk write after 10 2", "too many arguments"},
    {"fail disk write 1 2 after 10", "too many arguments"},
    {"fail disk write after -5", "not \"-5\""},
    {"fail printer 0", "from 1 to"},
    {"fail printer x", "not \"x\""},
    {"fail printer 1 2", "too many arguments"},
    {"fail printer 1 after", "missing argument"},
    {"fail printer 1 after 2 3", "too many arguments"},
    {"fail printer after -1", "not \"-1\""},
    {"fail modem", "unknown device \"modem\""},
};

// A named lookup (click-on, move-to, pick, close) or a check (expect-...).
inline bool IsNamedOrCheck(std::string_view Line) {
  // A verb that ends in '-' matches any line starting with it, so "expect-pixel 1 2" counts as a
  // check. Any other verb must be the whole line or be followed by a space. "close # the window"
  // and "move-to   " therefore count, but "click-on-it OK" does not: "click-on" matches its start,
  // yet the next character is '-', not a space.
  for (std::string_view Verb : {"click-on", "move-to", "pick", "close", "expect-"})
    if (Line.substr(0, Verb.size()) == Verb &&
        (Verb.back() == '-' || Line.size() == Verb.size() || Line[Verb.size()] == ' '))
      return true;
  // Lines with movement, key, wait, shot or fail verbs, and unknown verbs such as "fly", end here.
  return false;
}

}  // namespace dravo::testing
