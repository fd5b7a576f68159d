#pragma once

#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vellomar::testing {

// What a failing conversion must report. Empty texts and a line of 0 are not checked.
struct Failure {
    ErrorKind kind;
    std::string detail = {};   // the detail, exactly
    std::string entity = {};   // the entity type it is located at
    long line = 0;             // the DXF line it is located at
    std::string contains = {}; // a piece of the whole message
    std::string message = {};  // the whole message, exactly
};

// The kind whose name a message starts with ("Type mismatch: ..."), for cases written as messages.
inline ErrorKind kindNamed(std::string_view message) {
    for (ErrorKind kind : {ErrorKind::TypeMismatch, ErrorKind::Overflow, ErrorKind::SubscriptOutOfRange,
                           ErrorKind::InputPastEnd, ErrorKind::FileError, ErrorKind::BadInput})
        if (message.starts_with(errorKindName(kind))) return kind;
    return ErrorKind::BadInput;
}

// A failure given by its whole message.
inline Failure failureWithMessage(std::string_view message) {
    return {kindNamed(message), "", "", 0, "", std::string(message)};
}

// Runs `action` and checks that it ends with a ConversionError as `expected` says; `name` names
// the case in failure messages.
template <typename Action>
void expectFailure(Action action, const Failure& expected, std::string_view name = {}) {
    try {
        action();
    } catch (const ConversionError& error) {
        std::string message = error.what();
        EXPECT_EQ(error.kind(), expected.kind) << name << ": " << message;
        if (!expected.detail.empty()) {
            EXPECT_EQ(error.detail(), expected.detail) << name;
        }
        if (!expected.entity.empty()) {
            EXPECT_EQ(error.entity(), expected.entity) << name << ": " << message;
        }
        if (expected.line != 0) {
            EXPECT_EQ(error.dxfLine(), expected.line) << name << ": " << message;
        }
        if (!expected.message.empty()) {
            EXPECT_EQ(message, expected.message) << name;
        }
        if (!expected.contains.empty()) {
            EXPECT_NE(message.find(expected.contains), std::string::npos) << name << ": " << message;
        }
        return;
    }
    ADD_FAILURE() << "no error: " << name;
}

} // namespace vellomar::testing
