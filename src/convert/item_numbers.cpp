/*
 * Converts parameter items to numbers and, on a type mismatch, replaces the error with one naming
 * the value and its object. The message is put together only in throwNotANumber, so an item that
 * reads well costs no string building for it.
 */
#include "convert/item_numbers.h"

#include "foundation/errors.h"
#include "foundation/numbers.h"
#include "foundation/quoted_text.h"

#include <string>

namespace vellomar {
namespace {

[[noreturn]] void throwNotANumber(std::string_view item, ItemName what, ItemName owner) {
    std::string detail = what.text();
    detail += ' ';
    detail += quotedText(item);
    detail += " of the ";
    detail += owner.text();
    detail += " is not a number";
    throw ConversionError(ErrorKind::TypeMismatch, std::move(detail));
}

// The conversion itself finds out whether the item is a number; only its failure costs more.
template <typename Convert>
auto convertItem(Convert convert, std::string_view item, ItemName what, ItemName owner) {
    try {
        return convert(item);
    } catch (const ConversionError& error) {
        // An error of another kind doesn't say that the text is no number, so it passes on
        // unchanged.
        if (error.kind() != ErrorKind::TypeMismatch) throw;
        throwNotANumber(item, what, owner);
    }
}

} // namespace

std::string ItemName::text() const {
    std::string whole(first);
    whole += second;
    return whole;
}

double itemToDouble(std::string_view item, ItemName what, ItemName owner) {
    return convertItem(toDouble, item, what, owner);
}

std::string_view numberItem(std::string_view item, ItemName what, ItemName owner) {
    // Nothing is converted here, so this check stands in for the failure that convertItem waits
    // for.
    if (!isNumeric(item)) throwNotANumber(item, what, owner);
    return item;
}

SingleText itemToSingleText(char* out, std::string_view item, ItemName what, ItemName owner) {
    return convertItem([out](std::string_view text) { return writeSingleOf(out, text); }, item, what, owner);
}

} // namespace vellomar
