#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "shared/serializable_dictionary/designer_data_visitor.h"

namespace Modules::Shared {

// Wraps one value of a dictionary so that values of any type are stored as a record:
// {"data": value}.
template <class T>
struct SerializableDictionaryStorage {
    T data{};

    template <class V>
    void Fields(V& v) {
        v("data", data);
    }
};

// How a dictionary stores its values: as they are, or wrapped in a record whose field `data`
// holds the value.
template <class TValueStorage, class TValue>
concept DictionaryValueStorage = std::same_as<TValueStorage, TValue> ||
    (std::default_initializable<TValueStorage>&& requires(TValueStorage storage) {
        { storage.data } -> std::convertible_to<TValue>;
    });

// A key-to-value map for designer data. At run time it is an ordinary map (`m_dict`); its stored
// form is two parallel arrays, `m_keys` and `m_values`:
//
//     {"m_keys": ["Money", "Supplies"], "m_values": [3, 5]}
//
// Reading designer data converts the arrays into the map and then drops them; if either array is
// missing or their lengths differ, the map is left as it was. Every other field visitor (dumps,
// reference remapping after cloning) sees the arrays built from the map, and values it changes
// are taken back into the map. Pairs are kept and enumerated in key order.
template <class TKey, class TValue, class TValueStorage>
requires DictionaryValueStorage<TValueStorage, TValue>
class SerializableDictionaryBase {
public:
    using Map = std::map<TKey, TValue>;
    using Pair = std::pair<TKey, TValue>;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    SerializableDictionaryBase() = default;
    // Copies the pairs of another map.
    explicit SerializableDictionaryBase(const Map& source) : m_dict(source) {}
    SerializableDictionaryBase(std::initializer_list<Pair> pairs) { CopyFrom(pairs); }

    // Replaces the contents with the pairs of `source` (any range of key-value pairs); a repeated
    // key keeps its last value. Copying from the dictionary itself keeps its contents.
    template <class Range>
    void CopyFrom(const Range& source) {
        Map copy;
        for (const auto& [key, value] : source) {
            copy.insert_or_assign(key, value);
        }
        m_dict = std::move(copy);
    }
    void CopyFrom(std::initializer_list<Pair> source) {
        CopyFrom<std::initializer_list<Pair>>(source);
    }

    size_t Count() const { return m_dict.size(); }
    bool IsReadOnly() const { return false; }
    bool IsFixedSize() const { return false; }
    bool IsSynchronized() const { return false; }

    // The value of `key`, created with its default value when the key is new (for setting).
    TValue& operator[](const TKey& key) { return m_dict[key]; }
    // The value of `key`; raises std::out_of_range when the key is absent.
    TValue& At(const TKey& key) { return Find(m_dict, key); }
    const TValue& At(const TKey& key) const { return Find(m_dict, key); }

    // Adds a pair; raises std::invalid_argument when the key is already present.
    void Add(const TKey& key, TValue value) {
        if (!m_dict.try_emplace(key, std::move(value)).second) {
            throw std::invalid_argument("An item with the same key has already been added");
        }
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }

    // Removes the key's pair; false when the key is absent.
    bool Remove(const TKey& key) { return m_dict.erase(key) > 0; }
    // Removes the pair only when the key holds exactly this value.
    bool Remove(const Pair& pair) requires std::equality_comparable<TValue> {
        auto found = m_dict.find(pair.first);
        if (found == m_dict.end() || !(found->second == pair.second)) {
            return false;
        }
        m_dict.erase(found);
        return true;
    }

    bool ContainsKey(const TKey& key) const { return m_dict.contains(key); }
    bool Contains(const Pair& pair) const requires std::equality_comparable<TValue> {
        auto found = m_dict.find(pair.first);
        return found != m_dict.end() && found->second == pair.second;
    }

    // Copies the key's value into `value` and returns true; false (and `value` untouched) when the
    // key is absent.
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto found = m_dict.find(key);
        if (found == m_dict.end()) {
            return false;
        }
        value = found->second;
        return true;
    }

    void Clear() { m_dict.clear(); }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(m_dict.size());
        for (const auto& [key, value] : m_dict) {
            keys.push_back(key);
        }
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(m_dict.size());
        for (const auto& [key, value] : m_dict) {
            values.push_back(value);
        }
        return values;
    }

    // Writes the pairs into `array` from `index` on; raises std::out_of_range when they do not
    // fit.
    void CopyTo(std::vector<Pair>& array, size_t index) const {
        if (index > array.size() || array.size() - index < m_dict.size()) {
            throw std::out_of_range("The destination array is too small for the dictionary");
        }
        for (const auto& [key, value] : m_dict) {
            array[index++] = Pair(key, value);
        }
    }

    iterator begin() { return m_dict.begin(); }
    iterator end() { return m_dict.end(); }
    const_iterator begin() const { return m_dict.begin(); }
    const_iterator end() const { return m_dict.end(); }

    const Map& AsMap() const { return m_dict; }

    friend bool operator==(
        const SerializableDictionaryBase& a,
        const SerializableDictionaryBase& b) requires std::equality_comparable<TValue> {
        return a.m_dict == b.m_dict;
    }

    // Before saving: the map's pairs, in order, become the two arrays.
    void OnBeforeSerialize() {
        m_keys.emplace();
        m_values.emplace();
        m_keys->reserve(m_dict.size());
        m_values->reserve(m_dict.size());
        for (const auto& [key, value] : m_dict) {
            m_keys->push_back(key);
            m_values->push_back(Wrap(value));
        }
    }

    // After loading: when both arrays are present and equally long, they replace the map's
    // contents (a repeated key keeps its last value) and are dropped; otherwise nothing changes.
    void OnAfterDeserialize() {
        if (!m_keys || !m_values || m_keys->size() != m_values->size()) {
            return;
        }
        m_dict.clear();
        for (size_t i = 0; i < m_keys->size(); ++i) {
            m_dict.insert_or_assign((*m_keys)[i], Unwrap(std::move((*m_values)[i])));
        }
        m_keys.reset();
        m_values.reset();
    }

    template <class V>
    void Fields(V& v) {
        if constexpr (IsDesignerDataReader<V>) {
            // Only what this data holds counts: an array it leaves out is missing.
            m_keys.reset();
            m_values.reset();
            v("m_keys", m_keys);
            v("m_values", m_values);
            OnAfterDeserialize();
        } else {
            OnBeforeSerialize();
            v("m_keys", m_keys);
            v("m_values", m_values);
            TakeBackValues();
        }
    }

private:
    template <class M>
    static auto& Find(M& map, const TKey& key) {
        auto found = map.find(key);
        if (found == map.end()) {
            throw std::out_of_range("The given key was not present in the dictionary");
        }
        return found->second;
    }

    static TValueStorage Wrap(const TValue& value) {
        if constexpr (std::same_as<TValueStorage, TValue>) {
            return value;
        } else {
            TValueStorage storage;
            storage.data = value;
            return storage;
        }
    }

    static TValue Unwrap(TValueStorage&& storage) {
        if constexpr (std::same_as<TValueStorage, TValue>) {
            return std::move(storage);
        } else {
            return std::move(storage.data);
        }
    }

    // After a visitor other than the reader: its changes to the values (references pointed at
    // clones) go back into the map in place, so references to the map's values stay valid.
    void TakeBackValues() {
        if (m_values && m_values->size() == m_dict.size()) {
            size_t i = 0;
            for (auto& [key, value] : m_dict) {
                value = Unwrap(std::move((*m_values)[i++]));
            }
        }
        m_keys.reset();
        m_values.reset();
    }

    Map m_dict;
    std::optional<std::vector<TKey>> m_keys;
    std::optional<std::vector<TValueStorage>> m_values;
};

// SerializableDictionary<TKey, TValue> stores its values as they are;
// SerializableDictionary<TKey, TValue, SerializableDictionaryStorage<TValue>> (or another record
// with a field `data`) stores each value wrapped in a storage record.
template <class TKey, class TValue, class TValueStorage = TValue>
class SerializableDictionary : public SerializableDictionaryBase<TKey, TValue, TValueStorage> {
public:
    using SerializableDictionaryBase<TKey, TValue, TValueStorage>::SerializableDictionaryBase;
};

}  // namespace Modules::Shared
