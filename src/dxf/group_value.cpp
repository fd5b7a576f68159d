#include "dxf/group_value.h"

#include "dxf/entity_reader.h"

namespace vellomar {

std::string_view getGroupValue(std::string_view code, std::string_view record) {
    if (record.empty() || code.empty() || code.size() > 8) return {};
    char key[9] = {' ', ' ', ' '};
    size_t pad = code.size() < 3 ? 3 - code.size() : 0;
    code.copy(key + pad, code.size());
    size_t keyLength = pad + code.size() + 1;
    key[keyLength - 1] = kSeparator;
    size_t at = record.find(std::string_view(key, keyLength));
    if (at == std::string_view::npos) return {};
    size_t start = at + keyLength;
    size_t end = record.find(kSeparator, start);
    if (end == std::string_view::npos) end = record.size();
    return record.substr(start, end - start);
}

} // namespace vellomar
