// Text helpers: the "Parse values" range reader, UTF-8 decoding, asset addresses, Base64 and
// Int32 array blocks, JSON pointer tokens and message cutting. The first byte picks the helper;
// each checks the properties its callers rely on.
#include <string_view>

#include "arcade_mechanic/persistence/int_array_prefs.h"
#include "fuzz_support.h"
#include "platform/assets/asset_address.h"
#include "platform/assets/template_builder.h"
#include "platform/core/base64.h"
#include "platform/core/message_text.h"
#include "platform/core/utf8.h"
#include "platform/log/log.h"
#include "platform/reflect/asset_error.h"
#include "shared/upgradables/values_range.h"

// Turning off the log's stderr output does not hide a broken property: fuzz::Require prints with
// fprintf and then aborts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // The size check above guarantees that data[0] exists and that size - 1 cannot wrap. A
    // one-byte input tests its helper with an empty text.
    const std::string text = fuzz::Text(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0:
            try {
                // ValuesRangeError is the one refusal accepted here; an exception of another type
                // leaves the function and ends the run as a failure.
                for (float value : Modules::Shared::ParseValuesRange(text)) {
                    (void)value;
                }
            } catch (const Modules::Shared::ValuesRangeError&) {
            }
            break;
        case 1: {
            const std::vector<uint32_t> codepoints = platform::DecodeUtf8(text);
            fuzz::Require(codepoints.size() <= text.size(), "at most one code point a byte");
            break;
        }
        case 2: {
            const bool valid = platform::IsValidAssetAddress(text);
            // A refused text satisfies the check at !valid, so front() and back() are not called
            // on it.
            fuzz::Require(!valid || (text.front() != '/' && text.back() != '/' &&
                                     text.find("//") == std::string::npos &&
                                     text.find('\\') == std::string::npos),
                          "a valid address is a plain relative path");
            // Returning normally must mean valid, and throwing AssetError must mean not valid.
            // Require aborts instead of throwing, so a failure inside the try cannot be taken for
            // a refusal.
            try {
                platform::CheckAssetAddress(text);
                fuzz::Require(valid, "CheckAssetAddress agrees with IsValidAssetAddress");
            } catch (const platform::AssetError& error) {
                fuzz::Require(!valid, "CheckAssetAddress agrees with IsValidAssetAddress");
                fuzz::Require(std::string_view(error.what()).size() <= 300,
                              "the message of a bad address is short");
            }
            break;
        }
        case 3: {
            const std::vector<uint8_t> bytes(text.begin(), text.end());
            fuzz::Require(platform::Base64Decode(platform::Base64Encode(bytes)) == bytes,
                          "Base64 round-trips every byte string");
            // Only lengths are compared, because different Base64 texts can stand for the same
            // bytes: QQ== and QR== differ only in bits that the padding leaves unused.
            if (auto decoded = platform::Base64Decode(text)) {
                fuzz::Require(platform::Base64Encode(*decoded).size() == text.size(),
                              "decoded Base64 encodes to as many characters");
            }
            using Modules::ArcadeIdleMechanic::IntArrayPrefs;
            // The text may be no proper block at all, so the round trip starts from whatever
            // Decode made of it, not from the text.
            const std::vector<int> values = IntArrayPrefs::Decode("k", text);
            fuzz::Require(IntArrayPrefs::Decode("k", IntArrayPrefs::Encode(values)) == values,
                          "an Int32 block round-trips");
            break;
        }
        case 4: {
            const std::string token = platform::JsonPointerToken(text);
            // A '/' separates the tokens of a JSON pointer, so one left unescaped would split this
            // token in two.
            fuzz::Require(token.find('/') == std::string::npos, "a pointer token has no '/'");
            break;
        }
        case 5: {
            // The selector byte also gives the limit: 5 gives 0, 11 gives 1, and 251, the highest
            // that lands here, gives 41.
            const size_t limit = data[0] / 6;
            const std::string cut = platform::ShortForMessage(text, limit);
            if (cut != text) {
                const std::string mark = "…";
                // The size comparison comes first so that the subtraction cannot wrap on a result
                // shorter than the mark.
                fuzz::Require(cut.size() >= mark.size() &&
                                  cut.compare(cut.size() - mark.size(), mark.size(), mark) == 0,
                              "a cut text ends with its mark");
                const size_t kept = cut.size() - mark.size();
                // The limit counts bytes of the original text; the mark comes on top of it.
                fuzz::Require(kept <= limit && text.compare(0, kept, cut, 0, kept) == 0,
                              "a cut text keeps a prefix within the limit");
                // text[kept] is the first byte left out. If it has the form 10xxxxxx, the cut
                // split a character: "é" is C3 A9, and keeping only C3 would leave A9 here.
                // Keeping nothing is always allowed, even if the text starts with such a byte.
                fuzz::Require(kept == 0 || (static_cast<unsigned char>(text[kept]) & 0xC0) != 0x80,
                              "a cut falls between characters");
            }
            break;
        }
    }
    return 0;
}
