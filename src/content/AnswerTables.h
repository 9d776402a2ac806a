#pragma once
// The oracle's four answer tables, compiled into the app from content/answers.tsv.
//
// Each table is a fixed view over constant texts with static storage: taking one copies two
// words, and a sentence that stands at several positions is one text that those positions share.
// The Turkish and English tables of a category have the same length, and entry i of the English
// table translates entry i of the Turkish one.

#include <span>
#include <string_view>

namespace velmora {

using AnswerTable = std::span<const std::string_view>;

AnswerTable AskCevaplar();      // love, Turkish: 244 entries
AnswerTable AskCevaplarEN();    // love, English: 244 entries
AnswerTable GenelCevaplar();    // general, Turkish: 349 entries
AnswerTable GenelCevaplarEN();  // general, English: 349 entries

}  // namespace velmora
