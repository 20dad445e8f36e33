// The multiple-field data input form: three framed groups of text and number
// fields, a two-way choice set by the MALE and FEMA buttons, and CANCEL and
// SAVE UPDATE.
#pragma once

#include <cstdint>
#include <string>

namespace dravo {

// What the form shows and collects; a default record is the form's start.
struct DataInputRecord {
  std::string Text1, Text2, Text3;  // text fields 1, 2, 3 (group GENERAL)
  std::string Text4, Text5;         // text fields 12, 13 (block 2)
  int16_t Number1 = 0;              // number field 4 (group GENERAL)
  int16_t Number2 = 0, Number3 = 0, Number4 = 0, Number5 = 0, Number6 = 0;    // fields 7..11
  int16_t Number7 = 0, Number8 = 0, Number9 = 0, Number10 = 0, Number11 = 0;  // fields 14..18
  std::string Choice = "MALE";  // set by the MALE and FEMA buttons
};

// Shows the form with its fields filled from Record and runs its loop until
// CANCEL, SAVE UPDATE or the close box. Number fields 7 and 8 and the choice
// are taken as soon as they change; SAVE UPDATE reads every field (texts in
// capitals); CANCEL and the close box read nothing more. Returns the record.
DataInputRecord RunDataInputForm(DataInputRecord Record = {});

}  // namespace dravo
