#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellomar::render {

// The share of a picture done, from POV-Ray's progress line "Rendered 15360 of 76800 pixels (20%)".
std::optional<double> renderedShare(std::string_view line);

// The phase a banner line starts: "==== [Parsing...] ====" gives "Parsing".
std::optional<std::string> phaseBanner(std::string_view line);

struct ParseErrorReport {
    std::string file; // as POV-Ray names it, relative to the scene's folder
    long line = 0;    // 0 when POV-Ray names no line
    std::string message;
};

// The first parse error in POV-Ray's messages ("File 'x.pov' line 12: Parse Error: ..."), its
// continuation lines joined. "Possible Parse Error" lines are warnings, but when the parser gives
// up after them alone ("Fatal error in parser"), the last place they name is the error.
std::optional<ParseErrorReport> findParseError(std::string_view messages);

// The lines of POV-Ray's messages that say why it failed, for a failure without a parse error.
std::string failureSummary(std::string_view messages);

} // namespace vellomar::render
