#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

namespace Modules::Shared {

// Raised when the text of the "Parse values" editor command holds a piece that is not a number.
class ValuesRangeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Reads the source text of the "Parse values" editor command: the text is split at every
// white-space character (Unicode white space, UTF-8 encoded), keeping empty pieces, and every
// piece is read as a number written with ',' as the decimal separator and '.' between digit
// groups: "1,5" is 1.5, "1.000" is 1000, "-2,5e1" is -25. A piece that is empty (two blanks in a
// row, a blank at either end, an empty text) or not such a number raises ValuesRangeError naming
// the piece and its position.
std::vector<float> ParseValuesRange(std::string_view text);

// Reads one piece as above; raises ValuesRangeError when it is not a number.
float ParseValuesRangeNumber(std::string_view piece);

}  // namespace Modules::Shared
