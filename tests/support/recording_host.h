/*
 * Stands in for the user during a run: what the run reports is appended to public lists, and its
 * questions are answered from fields the test sets beforehand. Questions are recorded before the
 * answer is given, so a test can check what was asked and in which order.
 */
#pragma once

#include "run/host.h"

#include <optional>
#include <string>
#include <vector>

namespace vellomar::testing {

// A front end that records what the run tells it and answers its questions from fields.
class RecordingHost : public Host {
public:
    std::vector<std::string> statuses;
    std::vector<std::string> warnings;
    std::vector<std::string> questions; // "output:<proposal>", "name:<default>"
    // Given back as it stands: while it is unset, the run gets no path when it asks for one.
    std::optional<std::string> outputPath;
    std::string objectName = "defaultobject";
    int eventsProcessed = 0;
    // When false, status messages are dropped; warnings and questions are still recorded.
    bool keepStatuses = true;

    void showStatus(std::string_view message) override {
        if (keepStatuses) statuses.emplace_back(message);
    }
    void processEvents() override { ++eventsProcessed; }
    void warn(std::string_view message) override { warnings.emplace_back(message); }
    std::optional<std::string> askOutputPath(std::string_view proposedName) override {
        questions.push_back("output:" + std::string(proposedName));
        return outputPath;
    }
    std::string askObjectName(std::string_view defaultName) override {
        questions.push_back("name:" + std::string(defaultName));
        return objectName;
    }
};

} // namespace vellomar::testing
