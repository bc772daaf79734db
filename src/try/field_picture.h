// SPDX-License-Identifier: MIT
// The pictures of a form's fields and the texts of their values: which
// places take what, how a value shows in a picture and what a field's text
// stands for. Pure functions of the picture and the text; places count from
// 1, as the characters of a Pascal string do, and 0 means none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tryform {

enum class ValueKind { kNone, kText, kReal, kInteger, kByte, kWord, kLongInt };

// Place p takes typed characters: an X, or a 9 or # (a digit).
bool IsPlace(std::string_view picture, int p);
int FirstPlace(std::string_view picture);
int NextPlace(std::string_view picture, int p);
int PreviousPlace(std::string_view picture, int p);
// The place after the last one that holds a character: the first place
// when all are blank, 0 when the last place holds one.
int EndPlace(std::string_view text, std::string_view picture);
// The first '.' of the picture (which stands for itself); 0 for none.
int PointPlace(std::string_view picture);

// Whether place p of a field of that kind takes ch.
bool Takes(std::string_view picture, int p, ValueKind kind, uint8_t ch);
// The point typed in a real field: the characters before the point move up
// to it; place goes to the first place after it, if there is one.
void AlignAtPoint(std::string& text, std::string_view picture, int& place);
// Removes the character at place p; the rest of its run of places moves
// one place left and a blank comes in at the run's end.
void RemovePlace(std::string& text, std::string_view picture, int p);

// What a field shows for a value: numbers at the right of their places (a
// real's fraction after the point), 0 as blank places, a number too long for
// its places as stars.
std::string TextIntoPicture(std::string_view value, std::string_view picture);
std::string WholeIntoPicture(int64_t value, std::string_view picture);
std::string RealIntoPicture(double value, std::string_view picture);

// The value a field's text stands for; nullopt when it is no number of the
// kind's own range.
std::string TextValueOf(std::string_view text, std::string_view picture);
std::optional<int64_t> WholeValueOf(std::string_view text, std::string_view picture,
                                    ValueKind kind);
std::optional<double> RealValueOf(std::string_view text, std::string_view picture);

// A real with `decimals` digits after the point, rounded, as Pascal's
// Str(value:0:decimals) writes it.
std::string FixedReal(double value, int decimals);

}  // namespace tryform
