#include "dxf/group_value.h"

#include "dxf/entity_reader.h"

#include <cstring>

namespace vellomar {
namespace {

constexpr size_t kMaxCode = 8;

// The code right-aligned to three characters; longer codes stay as they are. 0 for a code that
// cannot be looked up.
size_t padCode(std::string_view code, char* key) {
    if (code.empty() || code.size() > kMaxCode) return 0;
    size_t pad = code.size() < 3 ? 3 - code.size() : 0;
    std::memset(key, ' ', pad);
    std::memcpy(key + pad, code.data(), code.size());
    return pad + code.size();
}

std::string_view valueAfter(std::string_view record, size_t separator) {
    size_t start = separator + 1;
    size_t end = record.find(kSeparator, start);
    if (end == std::string_view::npos) end = record.size();
    return record.substr(start, end - start);
}

// Every match of a padded code ends at a separator, and a padded code holds no separator, so
// walking the separators in order finds the same first match as a search for code + separator.
template <typename Visit>
void forEachSeparator(std::string_view record, Visit visit) {
    const char* data = record.data();
    size_t at = 0;
    while (at < record.size()) {
        const void* hit = std::memchr(data + at, kSeparator, record.size() - at);
        if (!hit) return;
        size_t separator = static_cast<size_t>(static_cast<const char*>(hit) - data);
        if (!visit(separator)) return;
        at = separator + 1;
    }
}

bool endsWithKey(std::string_view record, size_t separator, const char* key, size_t keyLength) {
    return separator >= keyLength && std::memcmp(record.data() + separator - keyLength, key, keyLength) == 0;
}

} // namespace

std::string_view getGroupValue(std::string_view code, std::string_view record) {
    char key[kMaxCode];
    size_t keyLength = padCode(code, key);
    if (keyLength == 0 || record.empty()) return {};
    std::string_view value;
    bool found = false;
    forEachSeparator(record, [&](size_t separator) {
        if (!endsWithKey(record, separator, key, keyLength)) return true;
        value = valueAfter(record, separator);
        found = true;
        return false;
    });
    return found ? value : std::string_view();
}

void getGroupValues(std::span<const std::string_view> codes, std::string_view record,
                    std::span<std::string_view> values) {
    constexpr size_t kBatch = 16;
    if (codes.size() > kBatch) {
        for (size_t i = 0; i < codes.size(); ++i) values[i] = getGroupValue(codes[i], record);
        return;
    }
    char keys[kBatch][kMaxCode];
    size_t lengths[kBatch];
    size_t left = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        values[i] = {};
        lengths[i] = record.empty() ? 0 : padCode(codes[i], keys[i]);
        if (lengths[i] != 0) ++left;
    }
    if (left == 0) return;
    forEachSeparator(record, [&](size_t separator) {
        for (size_t i = 0; i < codes.size(); ++i) {
            if (lengths[i] == 0 || !endsWithKey(record, separator, keys[i], lengths[i])) continue;
            values[i] = valueAfter(record, separator);
            lengths[i] = 0; // only the first match counts
            --left;
        }
        return left > 0;
    });
}

} // namespace vellomar
