#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <mutex>

namespace barcode {

// Values that depend on nothing but their key (a field's tables, a generator polynomial, the module
// layout of a size), worked out on first use and kept for the life of the program: encoders ask for
// the same few over and over. Safe to share between threads; references stay valid for good.
template <typename Key, typename Value>
class TComputedOnce {
public:
    // The value for key, made by make() the first time; a make() that throws stores nothing.
    template <typename Make>
    const Value& Get(const Key& key, Make make)
    {
        const std::lock_guard<std::mutex> guard(FLock);
        auto found = FValues.find(key);
        if (found == FValues.end())
            found = FValues.emplace(key, make()).first;
        return found->second;
    }

private:
    std::mutex FLock;
    std::map<Key, Value> FValues;
};

// The same for values numbered below Count (the sizes of a symbology), which are then found by
// their number without a lock or a search: for layouts asked for on every symbol.
template <typename Value, std::size_t Count>
class TComputedOnceByIndex {
public:
    // The value at index, made by make() the first time; a make() that throws stores nothing.
    template <typename Make>
    const Value& Get(std::size_t index, Make make)
    {
        std::call_once(FMade[index], [&] { FValues[index] = make(); });
        return FValues[index];
    }

private:
    std::array<std::once_flag, Count> FMade;
    std::array<Value, Count> FValues;
};

}  // namespace barcode
