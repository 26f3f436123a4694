/*
 * Converts JSON numbers, lists, colours and references into C++ values for the designer-data
 * reader, and turns unusable input into an AssetError naming the asset and the JSON path. The
 * templates in the header choose a conversion by field type and call these helpers, extending the
 * path by a key or index at each level so that a message points at the exact value. Fail throws,
 * and ReadOrNote decides whether that error ends the read or becomes an entry in the problem list.
 * CheckUnknownKeys depends on the names gathered while Fields ran, so it has to come after it.
 */
#include "platform/reflect/json_reader.h"

#include <cstdlib>

#include "platform/core/message_text.h"

namespace platform {

// Joins the parts with ": ", as in "guns/a: /speed: expected a number"; an empty path drops the
// middle part.
void ThrowAssetError(const std::string& address, const std::string& jsonPath,
                     const std::string& problem) {
    std::string message = address;
    if (!jsonPath.empty()) {
        message += ": " + jsonPath;
    }
    throw AssetError(message + ": " + problem);
}

}  // namespace platform

namespace platform::reflect {

// Compares the object's keys with _seen, which operator() fills even for fields absent from the
// JSON. State does not add its names, so a key naming a state field counts as unknown here.
void JsonReader::CheckUnknownKeys(const std::vector<std::string>& reserved) const {
    for (const auto& [key, value] : _object.items()) {
        if (_seen.count(key) == 0 &&
            std::find(reserved.begin(), reserved.end(), key) == reserved.end()) {
            // With a problem list each unknown key is noted and the loop goes on; without one the
            // first such key throws.
            if (_context.problems != nullptr) {
                _context.problems->push_back(_context.address + ": " + _path + "/" + PathKey(key) +
                                             ": no such field, skipped");
                continue;
            }
            Fail(_context, _path + "/" + PathKey(key), "no such field");
        }
    }
}

void JsonReader::Fail(const ReadContext& context, const std::string& path,
                      const std::string& problem) {
    // The root value has an empty path, which ThrowAssetError would leave out, so "/" stands for
    // it.
    ThrowAssetError(context.address, path.empty() ? "/" : path, problem);
}

std::string JsonReader::Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        // Signed, unsigned and floating-point numbers are separate value types in nlohmann::json
        // and share this answer.
        default:
            return "a number";
    }
}

float JsonReader::Number(const nlohmann::json& value, const std::string& path,
                         const ReadContext& context) {
    if (!value.is_number()) {
        Fail(context, path, "expected a number, got " + Describe(value));
    }
    // Beyond the float range a number would become infinite, which nothing downstream (the
    // physics engine, the animation clock) can take.
    const double number = value.get<double>();
    // The range is tested as a double, before narrowing, because casting an out-of-range double to
    // float is undefined. For example 1e39 is a finite double but is refused here.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        Fail(context, path, "number beyond the float range (about 3.4e38): " + Dump(value));
    }
    return static_cast<float>(number);
}

std::string JsonReader::Dump(const nlohmann::json& value) {
    return ShortJsonForMessage(value);
}

std::string JsonReader::PathKey(const std::string& key) {
    return ShortForMessage(key);
}

std::vector<float> JsonReader::Numbers(const nlohmann::json& value, size_t minCount,
                                       size_t maxCount, const std::string& path,
                                       const ReadContext& context) {
    // Both bounds are inclusive. Callers index the result up to minCount - 1 without checking,
    // relying on this test.
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        std::string count = minCount == maxCount
                                ? std::to_string(minCount)
                                : std::to_string(minCount) + " to " + std::to_string(maxCount);
        Fail(context, path, "expected a list of " + count + " numbers, got " + Dump(value));
    }
    std::vector<float> numbers;
    for (size_t i = 0; i < value.size(); ++i) {
        // The index goes into the path, so a bad second element of "/offset" is reported at
        // "/offset/1".
        numbers.push_back(Number(value[i], path + "/" + std::to_string(i), context));
    }
    return numbers;
}

Color JsonReader::ReadColor(const nlohmann::json& value, const std::string& path,
                            const ReadContext& context) {
    if (value.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        std::string text = value.get<std::string>();
        // The digits are checked before strtol sees them, since strtol stops silently at a bad
        // character and would yield a wrong channel instead of an error.
        bool valid = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                     text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!valid) {
            Fail(context, path, "expected a colour like \"#RRGGBB\", got " + Dump(value));
        }
        // `at` is the index of a channel's first digit, counting the '#' as 0. In "#FF8000",
        // channel(3) takes "80", which is 128, and gives 128 / 255, about 0.502.
        auto channel = [&](size_t at) {
            return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) /
                   255.0f;
        };
        return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }
    // The list form takes its components as written, neither scaled by 255 nor clamped to 0..1. As
    // in the text form, a missing alpha means opaque.
    std::vector<float> numbers = Numbers(value, 3, 4, path, context);
    return Color{numbers[0], numbers[1], numbers[2], numbers.size() == 4 ? numbers[3] : 1.0f};
}

std::shared_ptr<Object> JsonReader::ReadAsset(const std::string& address, const std::string& path,
                                              ReadContext& context) {
    if (context.resolver == nullptr) {
        Fail(context, path, "asset references cannot be read here");
    }
    try {
        return context.resolver->LoadAsset(address);
    } catch (const AssetError& error) {
        // The loader's error is wrapped so that the message starts with the asset and path holding
        // the reference and ends with the reason the referenced one failed. Exceptions other than
        // AssetError pass through.
        Fail(context, path, std::string("cannot load referenced asset: ") + error.what());
    }
}

// Holds the part of ReadRef that does not depend on the target type; `pick` and `accept` carry the
// casts to it. The result is either null, for a JSON null, or an object that one of them has
// approved.
Object* JsonReader::ReadObjectRef(const nlohmann::json& value, const std::string& path,
                                  ReadContext& context,
                                  const std::function<Object*(const std::vector<Object*>&)>& pick,
                                  const std::function<Object*(Object*)>& accept) {
    // Tested before the resolver, so a null reference can be read even in a context that has none.
    if (value.is_null()) {
        return nullptr;
    }
    if (context.resolver == nullptr) {
        Fail(context, path, "references cannot be read here");
    }
    IReferenceResolver& resolver = *context.resolver;
    if (value.is_string()) {
        // A path in this tree: the object itself if it fits, else its first fitting component.
        std::string target = value.get<std::string>();
        Object* object = resolver.FindObject(target);
        if (object == nullptr) {
            Fail(context, path, "no object at path \"" + ShortForMessage(target) + "\"");
        }
        // The object itself comes before its components, so a reference type that both would
        // satisfy gets the object. `pick` takes the first fitting component in the resolver's
        // order.
        if (Object* accepted = accept(object)) {
            return accepted;
        }
        if (Object* component = pick(resolver.FindComponents(target))) {
            return component;
        }
        Fail(context, path,
             "the object at \"" + ShortForMessage(target) + "\" has no fitting component");
    }
    // This form is tested before "path", so an object holding both as strings is read as an asset
    // reference.
    if (value.is_object() && value.contains("asset") && value["asset"].is_string()) {
        std::string address = value["asset"].get<std::string>();
        std::shared_ptr<Object> asset = ReadAsset(address, path + "/asset", context);
        if (Object* accepted = accept(asset.get())) {
            return accepted;
        }
        Fail(context, path, "asset " + ShortForMessage(address) + " does not fit this reference");
    }
    if (value.is_object() && value.contains("path") && value["path"].is_string()) {
        std::string target = value["path"].get<std::string>();
        // Checked separately so that a wrong path is reported as such, and not as a missing
        // component.
        if (resolver.FindObject(target) == nullptr) {
            Fail(context, path + "/path", "no object at path \"" + ShortForMessage(target) + "\"");
        }
        // Unlike the plain string form, a "path" without "component" does not search the
        // components: the object itself must fit.
        if (!value.contains("component")) {
            if (Object* accepted = accept(resolver.FindObject(target))) {
                return accepted;
            }
            Fail(context, path,
                 "the object at \"" + ShortForMessage(target) + "\" does not fit this reference");
        }
        if (!value["component"].is_string()) {
            Fail(context, path + "/component", "expected a component type name");
        }
        std::string typeName = value["component"].get<std::string>();
        Object* component = resolver.FindComponent(target, typeName);
        if (component == nullptr) {
            Fail(context, path,
                 "the object at \"" + ShortForMessage(target) + "\" has no " +
                     ShortForMessage(typeName));
        }
        // Finding the component by its type name does not show that it fits the field's type, so
        // it still goes through `accept`.
        if (Object* accepted = accept(component)) {
            return accepted;
        }
        Fail(context, path, ShortForMessage(typeName) + " does not fit this reference");
    }
    // Numbers, booleans and lists end here, as do objects whose "asset" or "path" is not a string,
    // such as {"path": 3}.
    Fail(context, path,
         "expected a path, {\"path\", \"component\"} or {\"asset\"}, got " + Dump(value));
}

}  // namespace platform::reflect
