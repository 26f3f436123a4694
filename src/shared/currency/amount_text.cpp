/*
 * Sets the sign aside, picks plain digits or a K, M or B unit by size, and puts the sign back
 * last.
 */
#include "shared/currency/amount_text.h"

#include <cstdlib>

namespace Modules::Shared {
namespace {

std::string WithSeparators(long long value) {
    std::string digits = std::to_string(value);
    // Goes from right to left so an inserted comma does not shift the places still to come. 1234
    // starts at i = 1 and gives "1,234"; 123 starts at 0 and gets none.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
        digits.insert(static_cast<size_t>(i), ",");
    }
    return digits;
}

// `value` in units of `unit`, cut to one decimal, with the unit's letter.
std::string Abbreviated(long long value, long long unit, char letter) {
    // Integer division does the cutting: 12,399 / 100 is 123 tenths, so "12.3K", while 12,000
    // gives 120 tenths and plain "12K".
    const long long tenths = value / (unit / 10);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += "." + std::to_string(tenths % 10);
    }
    return text + letter;
}

}  // namespace

std::string AmountText(long long amount) {
    const bool negative = amount < 0;
    const long long value = negative ? -amount : amount;
    std::string text;
    if (value < 10'000) {
        text = WithSeparators(value);
    } else if (value < 1'000'000) {
        text = Abbreviated(value, 1'000, 'K');
    } else if (value < 1'000'000'000) {
        text = Abbreviated(value, 1'000'000, 'M');
    } else {
        text = Abbreviated(value, 1'000'000'000, 'B');
    }
    return negative ? "-" + text : text;
}

}  // namespace Modules::Shared
