#pragma once

class LocalizedStringTable;
struct UsedCharacterTable;

// Fills `used` with the characters a language pack's fonts must hold: every
// character of U+0000 to U+00FF, the replacement character U+FFFD, and every
// character (with its upper-case partner) of every text of `strings`, in
// entry order; nothing from U+30000.
void BuildUsedCharacterTable(const LocalizedStringTable& strings, UsedCharacterTable& used);
