// The command line of the benchmark's generators: flags in turn and their values. A usage error
// names the program and ends it with status 2; -h and --help print the usage and end it.
#pragma once

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

class Arguments {
public:
    Arguments(const char* program, const char* usage, int argc, char** argv)
        : program_(program), usage_(usage), argc_(argc), argv_(argv) {}

    // Moves to the next flag; false when there is none.
    bool next() {
        if (++at_ >= argc_) return false;
        flag_ = argv_[at_];
        if (flag_ == "-h" || flag_ == "--help") {
            std::fputs(usage_, stdout);
            std::exit(0);
        }
        return true;
    }
    bool is(std::string_view name) const { return flag_ == name; }

    const char* value() {
        if (at_ + 1 >= argc_) error("option " + std::string(flag_) + " needs a value");
        return argv_[++at_];
    }
    // The flag's value as a count from 0 to `most`.
    long count(long most = LONG_MAX) { return count(value(), most); }
    long count(std::string_view text, long most) const {
        long number = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec != std::errc() || end != text.data() + text.size() || number < 0)
            error("option " + std::string(flag_) + " needs a count, not \"" + std::string(text) + "\"");
        if (number > most) error("option " + std::string(flag_) + " takes at most " + std::to_string(most));
        return number;
    }
    // The flag's value as a number of at least 0.
    double real() {
        const char* text = value();
        char* end = nullptr;
        double number = std::strtod(text, &end);
        if (end == text || *end != '\0' || !(number >= 0))
            error("option " + std::string(flag_) + " needs a number, not \"" + text + "\"");
        return number;
    }

    [[noreturn]] void error(const std::string& message) const {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program_, message.c_str(), program_);
        std::exit(2);
    }
    [[noreturn]] void unknown() const { error("unknown option " + std::string(flag_)); }

private:
    const char* program_;
    const char* usage_;
    int argc_;
    char** argv_;
    int at_ = 0;
    std::string_view flag_;
};
