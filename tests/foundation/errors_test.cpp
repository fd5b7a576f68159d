#include "foundation/errors.h"

#include <gtest/gtest.h>

namespace vellomar {
namespace {

// Where an error happened stands once in its message, however many places know of it.
TEST(ConversionError, NamesItsPlaceOnce) {
    struct Case {
        const char* entity; // nullptr: not located
        long line;
        const char* ended;  // nullptr: not at the end of the drawing
        const char* message;
    } cases[] = {
        {nullptr, 0, nullptr, "Type mismatch: what"},
        {"POLYLINE", 6, nullptr, "Type mismatch: what (POLYLINE at DXF line 6)"},
        {"", 6, nullptr, "Type mismatch: what (at DXF line 6)"},
        {nullptr, 0, "after line 20 of x.dxf", "Type mismatch: what (after line 20 of x.dxf)"},
        {"POLYLINE", 6, "after line 20 of x.dxf",
         "Type mismatch: what (after line 20 of x.dxf, in the POLYLINE at DXF line 6)"},
        {"", 6, "after line 20 of x.dxf", "Type mismatch: what (after line 20 of x.dxf, in the item at DXF line 6)"},
    };
    for (const Case& c : cases) {
        ConversionError error(ErrorKind::TypeMismatch, "what");
        if (c.ended) error.endedAt(c.ended);
        if (c.entity) {
            error.locate(c.entity, c.line);
            error.locate("BLOCK", 99); // an outer caller: the inner place stands
        }
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

} // namespace
} // namespace vellomar
