#pragma once

#include "foundation/short_decimal.h"

#include <cstdint>
#include <string>
#include <string_view>

// The number readings and the number formatting that every converter shares.
//
// Readings:
//  - readLenient: the longest number at the start of the text (leading blanks skipped), 0 when
//    there is none; it never fails on text, only a magnitude beyond the double range is an Overflow.
//  - toDouble / toSingle: strict conversions; blanks (spaces, tabs) around the number are allowed,
//    a leading "+" or "-" too; empty or non-numeric text is a TypeMismatch, a magnitude beyond the
//    range of the type an Overflow.
//  - isNumeric: whether toDouble would succeed; false for empty text.
//  - toInt16: the strict double reading rounded to the nearest integer, halves to the even
//    neighbour; outside -32768..32767 an Overflow.
//
// Formatting (appendDouble / appendSingle and their string forms): the shortest text with at most
// 15 (double) or 7 (single) significant digits, no leading blank, a zero before the point of values
// below one ("0.5"), no point for whole values ("2", "-3"). Magnitudes of 1e15 and more (1e7 for
// single) or below 1e-4 are written in exponent form with at least two exponent digits, as C's %g
// does ("1e+15", "1.5e-05"); POV-Ray reads both forms. Negative zero is written "0".
namespace vellomar {

double readLenient(std::string_view text);
double toDouble(std::string_view text);
float toSingle(std::string_view text);
bool isNumeric(std::string_view text);
int16_t toInt16(std::string_view text);

void appendDouble(std::string& out, double value);
// toDouble(text) with the value formatted as appendDouble does appended to out, in one pass for
// the plain decimals that drawings are made of.
double appendDoubleOf(std::string& out, std::string_view text);

// The same into a character buffer with room for kMaxNumberText characters: the value, and the
// end of the text written.
inline constexpr size_t kMaxNumberText = 32;
struct DoubleText {
    double value;
    char* end;
};
inline DoubleText writeDoubleOf(char* out, std::string_view text);
// appendDouble into a character buffer with room for kMaxNumberText characters; the text's end.
char* writeDouble(char* out, double value);
void appendSingle(std::string& out, float value);
// toSingle(text) with the value formatted as appendSingle does, written into a buffer with room
// for kMaxNumberText characters; in one pass for the plain decimals that drawings are made of.
struct SingleText {
    float value;
    char* end;
};
SingleText writeSingleOf(char* out, std::string_view text);
void appendInteger(std::string& out, long long value);

// writeDoubleOf for the texts that are not short decimals.
DoubleText writeLongerDoubleOf(char* out, std::string_view text);
inline DoubleText writeDoubleOf(char* out, std::string_view text) {
    double value = 0;
    if (char* end = decimal::putShortDecimal(out, text, value)) return {value, end};
    return writeLongerDoubleOf(out, text);
}

std::string formatDouble(double value);
std::string formatSingle(float value);

} // namespace vellomar
