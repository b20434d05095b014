#pragma once
// UTF-8 to code points and back for the text renderer. Text comes from content,
// user input and the network, so decoding never fails: every ill-formed
// sequence (stray continuation byte, truncated or overlong form, surrogate,
// value past U+10FFFF) becomes one U+FFFD and decoding resumes after it.
#include <string>
#include <string_view>

namespace Engine::Utf8 {

inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

std::u32string Decode(std::string_view text);
// Code points that cannot be encoded (surrogates, past U+10FFFF) are written as U+FFFD.
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t code);

}  // namespace Engine::Utf8
