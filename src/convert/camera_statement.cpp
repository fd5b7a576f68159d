/*
 * Admits a camera statement by matching its whole text: empty, a camera type letter for letter, or
 * a setting keyword with an expression after it. The expression is recognised but not evaluated,
 * by functions that descend from sum through product and factor to number and share one position,
 * which only moves forward. A failed reading is final, as no other alternative is tried from an
 * earlier position.
 */
#include "convert/camera_statement.h"

#include "foundation/errors.h"
#include "foundation/quoted_text.h"


namespace vellomar {
namespace {

// A recursive-descent reading of an expression of numbers, x, y, z, + - * / and parentheses. A list
// item holds no comma, so there are no vector literals. The nesting is bounded so that no item can
// exhaust the stack.
class Expression {
public:
    explicit Expression(std::string_view text) : text_(text) {}

    // The text must be used up but for trailing blanks: "x 2" reads the x, stops at the 2 and is
    // refused.
    bool whole() {
        bool read = sum();
        skipBlanks();
        return read && at_ == text_.size();
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
    }
    // Skips blanks even when the character does not match, so blanks may stand around operators
    // and parentheses.
    bool take(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
        return false;
    }
    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // Products bind tighter: in "4*x+1" the first product takes "4*x", and the second takes "1"
    // after the sign.
    bool sum() {
        if (!product()) return false;
        while (take('+') || take('-'))
            if (!product()) return false;
        return true;
    }
    bool product() {
        if (!factor()) return false;
        while (take('*') || take('/'))
            if (!factor()) return false;
        return true;
    }
    bool factor() {
        // A sign nests like a parenthesis because factor calls itself for it, so a run of 65 signs
        // is refused too.
        if (take('+') || take('-')) return deeper([this] { return factor(); });
        if (take('(')) return deeper([this] { return sum() && take(')'); });
        skipBlanks();
        if (at_ < text_.size() && (text_[at_] == 'x' || text_[at_] == 'y' || text_[at_] == 'z')) return ++at_, true;
        return number();
    }
    // Digits with an optional point and exponent, as POV-Ray reads a number.
    bool number() {
        // Counts digits on both sides of the point together, so "5." and ".5" pass and a lone "."
        // does not.
        size_t digits = 0;
        while (at_ < text_.size() && digit(text_[at_])) ++at_, ++digits;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            while (at_ < text_.size() && digit(text_[at_])) ++at_, ++digits;
        }
        if (digits == 0) return false;
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            size_t exponent = 0;
            while (at_ < text_.size() && digit(text_[at_])) ++at_, ++exponent;
            // An exponent needs a digit of its own: "1e-3" passes, "2e" does not.
            if (exponent == 0) return false;
        }
        return true;
    }

    template <typename Read>
    bool deeper(Read read) {
        if (depth_ == kDeepest) return false;
        ++depth_;
        bool done = read();
        // Restored on failure as well as success, so depth_ counts only the levels still open.
        --depth_;
        return done;
    }

    static constexpr int kDeepest = 64;

    std::string_view text_;
    size_t at_ = 0;
    int depth_ = 0;
};

bool isCameraType(std::string_view statement) {
    for (std::string_view type : {"perspective", "orthographic", "fisheye", "ultra_wide_angle", "omnimax", "panoramic",
                                  "spherical", "cylinder 1", "cylinder 2", "cylinder 3", "cylinder 4"})
        if (statement == type) return true;
    return false;
}

bool isSetting(std::string_view statement) {
    // A float stands for a vector of three equal components, so floats serve as well as vectors.
    for (std::string_view keyword : {"right", "up", "direction", "sky"}) {
        if (!statement.starts_with(keyword)) continue;
        std::string_view rest = statement.substr(keyword.size());
        // A blank must follow the keyword: "up y" goes on to the expression, while "upy" and a
        // bare "up" are refused.
        if (rest.empty() || (rest.front() != ' ' && rest.front() != '\t')) continue;
        return Expression(rest).whole();
    }
    return false;
}

} // namespace

void requireCameraStatement(std::string_view statement) {
    if (statement.empty() || isCameraType(statement) || isSetting(statement)) return;
    throw ConversionError(ErrorKind::BadInput,
                          "camera statement " + quotedText(statement) +
                              " is no camera type of POV-Ray and no right, up, direction or sky setting of numbers "
                              "and x, y, z");
}

// A setting such as "right x*4/3" names no camera type, so it counts as the default perspective
// camera and gives false.
bool takesWideAngles(std::string_view statement) {
    return isCameraType(statement) && statement != "perspective" && statement != "orthographic";
}

} // namespace vellomar
