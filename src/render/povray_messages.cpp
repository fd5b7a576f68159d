/*
 * Picks progress, phases and the reason for a failure out of the text POV-Ray prints.
 * renderedShare and phaseBanner judge a single line and give nullopt when it is of another kind;
 * findParseError and failureSummary go through the whole collected text and join wrapped lines
 * again. The parsing helpers consume the front of the view they are given, and leave it untouched
 * when they do not match.
 */
#include "render/povray_messages.h"

#include "foundation/plain_text.h"

#include <charconv>
#include <vector>

namespace vellomar::render {
namespace {

// Takes no leading blanks; a number too large for long gives nullopt, like no number at all.
std::optional<long> readNumber(std::string_view& text) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return value;
}

bool skip(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// POV-Ray wraps its messages at 80 columns; a wrapped line goes on with a blank.
bool isContinuation(std::string_view line) { return !line.empty() && line.front() == ' '; }

// Such lines can hold the word "Error" without being the cause, so failureSummary passes over
// them.
bool isWarning(std::string_view line) {
    return line.find("Possible Parse Error") != line.npos || line.find("Warning") != line.npos;
}

// Moves the caller's index on to the last line it joined, so the caller's loop does not meet that
// line again. The blank that begins each continuation stays and separates the words.
std::string withContinuations(const std::vector<std::string_view>& lines, size_t& i, std::string text) {
    while (i + 1 < lines.size() && isContinuation(lines[i + 1])) text += lines[++i];
    return text;
}

} // namespace

std::optional<double> renderedShare(std::string_view line) {
    if (!skip(line, "Rendered ")) return std::nullopt;
    std::optional<long> done = readNumber(line);
    if (!done || !skip(line, " of ")) return std::nullopt;
    std::optional<long> total = readNumber(line);
    // A total of zero is refused before the division. "Rendered 15360 of 76800 pixels" gives 0.2.
    if (!total || *total <= 0 || !skip(line, " pixels")) return std::nullopt;
    double share = static_cast<double>(*done) / static_cast<double>(*total);
    return share > 1 ? 1 : share;
}

std::optional<std::string> phaseBanner(std::string_view line) {
    if (!skip(line, "==== [")) return std::nullopt;
    size_t end = line.find("...]");
    if (end == line.npos || end == 0) return std::nullopt;
    return std::string(line.substr(0, end));
}

// A definite error is returned as soon as it is met. Possible ones are only collected, and count
// when a fatal error line follows them.
std::optional<ParseErrorReport> findParseError(std::string_view messages) {
    constexpr std::string_view kMarker = "Parse Error:";
    constexpr std::string_view kPossible = "Possible ";
    std::vector<std::string_view> lines = splitLines(messages);
    // Warnings with a place, since the last one that the fatal error may stand behind.
    std::vector<ParseErrorReport> warnings;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.substr(0, 21) == "Fatal error in parser" && !warnings.empty()) {
            // A fatal error after warnings only ("Cannot open font file"): the last place warned about.
            ParseErrorReport report = warnings.back();
            for (size_t w = warnings.size() - 1; w-- > 0;) {
                if (warnings[w].file != report.file || warnings[w].line != report.line) break;
                report.message = warnings[w].message + " " + report.message;
            }
            return report;
        }
        size_t marker = line.find(kMarker);
        if (marker == line.npos) continue;
        // The size check comes first because the subtraction would wrap around for a marker near
        // the start of the line.
        bool possible = marker >= kPossible.size() && line.substr(marker - kPossible.size(), kPossible.size()) == kPossible;
        ParseErrorReport report;
        std::string_view where = line.substr(0, possible ? marker - kPossible.size() : marker);
        if (skip(where, "File '")) {
            size_t quote = where.find("' line ");
            if (quote != where.npos) {
                report.file = where.substr(0, quote);
                where.remove_prefix(quote + 7);
                report.line = readNumber(where).value_or(0);
            }
        }
        std::string_view rest = line.substr(marker + kMarker.size());
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        report.message = withContinuations(lines, i, std::string(rest));
        if (!possible) return report;
        // A warning without a file is dropped, since it could not say where the fatal error
        // stands.
        if (!report.file.empty()) warnings.push_back(std::move(report));
    }
    return std::nullopt;
}

std::string failureSummary(std::string_view messages) {
    std::vector<std::string_view> lines = splitLines(messages);
    std::string summary;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // "rror" matches both "Error" and "error".
        bool error = line.find("rror") != line.npos || line.find("failed") != line.npos;
        if (!error || isWarning(line) || isContinuation(line)) continue;
        if (!summary.empty()) summary += '\n';
        summary += withContinuations(lines, i, std::string(line));
    }
    if (!summary.empty()) return summary;
    // Nothing names an error: the last lines say the most.
    size_t kept = 0;
    // Walks backwards over the last three lines that are not empty, and inserts each at the front
    // so that they keep their order.
    for (size_t i = lines.size(); i-- > 0 && kept < 3;) {
        if (lines[i].empty()) continue;
        summary.insert(0, std::string(lines[i]) + (summary.empty() ? "" : "\n"));
        ++kept;
    }
    return summary;
}

} // namespace vellomar::render
