#include "convert/item_numbers.h"

#include "shell/errors.h"
#include "shell/numbers.h"

#include <string>

namespace vellomar {
namespace {

void requireNumeric(std::string_view item, std::string_view what, std::string_view owner) {
    if (isNumeric(item)) return;
    std::string detail(what);
    detail += " \"";
    detail += item;
    detail += "\" of the ";
    detail += owner;
    detail += " is not a number";
    throw ConversionError(ErrorKind::TypeMismatch, std::move(detail));
}

} // namespace

double itemToDouble(std::string_view item, std::string_view what, std::string_view owner) {
    requireNumeric(item, what, owner);
    return toDouble(item);
}

float itemToSingle(std::string_view item, std::string_view what, std::string_view owner) {
    requireNumeric(item, what, owner);
    return toSingle(item);
}

} // namespace vellomar
