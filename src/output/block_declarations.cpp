#include "output/block_declarations.h"

#include "convert/pov_identifier.h"
#include "dxf/record.h"
#include "foundation/reporter.h"
#include "output/block_file_name.h"

namespace vellomar {

std::string BlockDeclarations::identifier(std::string_view name) const {
    auto found = names_.find(name);
    return found != names_.end() ? found->second : povIdentifier(name);
}

bool BlockDeclarations::admits(const Record& insert, Reporter& reporter) {
    std::string_view name = insert.value(2);
    if (name.empty() || contains(name)) return true;
    std::string message = "INSERT at " + insert.place().text() +
                          " passed over: no block file declares " + quotedName(name) + " before it";
    reporter.showStatus(message);
    if (warned_.emplace(name).second) reporter.warn(message);
    return false;
}

} // namespace vellomar
