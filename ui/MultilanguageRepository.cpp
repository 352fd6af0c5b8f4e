/*
 * Turns text keys into translated strings taken from one XML resource. LoadXML parses the resource
 * into a process-wide document and node list; GetValue scans that list for the entry, picks the
 * child element whose lang attribute equals the stored language and joins its text. The overloads
 * that take values pass this result through format. LoadXML has to run before the first lookup,
 * because a lookup loads nothing itself and answers an empty list with the error text.
 */
#include "ui/MultilanguageRepository.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "model/MultiText.h"
#include "platform/PreferenceStore.h"

namespace gloomward {
namespace {

// The parsed file and its "//resources/entry" nodes, kept for the life of the process.
struct Entries {
  // The nodes in list are handles into document, so the two must live together and list must be
  // selected again after any new parse.
  pugi::xml_document document;
  pugi::xpath_node_set list;
};

Entries& entries() {
  static Entries loaded;
  return loaded;
}

// Line feeds go first, wherever they stand, then white space at both ends; inner spaces stay. "\n
// Shop\nTitle " becomes "ShopTitle".
std::string normalised(std::string key) {
  std::erase(key, '\n');
  auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  auto first = std::find_if_not(key.begin(), key.end(), isSpace);
  auto last = std::find_if_not(key.rbegin(), key.rend(), isSpace).base();
  // For a key of spaces alone, first is the end and last is the beginning, so this test keeps a
  // reversed range away from the constructor.
  return first < last ? std::string(first, last) : std::string{};
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
  // With both ends given, std::equal also rejects strings of different length, so a key never
  // matches a mere prefix.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Every text below the element, in document order.
std::string innerText(const pugi::xml_node& node) {
  std::string text;
  for (const pugi::xml_node& child : node.children()) {
    // Recursing into elements drops inner markup but keeps its words: "Hit <b>hard</b>" gives "Hit
    // hard".
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      text += child.value();
    else if (child.type() == pugi::node_element)
      text += innerText(child);
  }
  return text;
}

// Puts the values into the placeholders {0}, {1}, ... of the text, in one pass, so a value
// that itself holds "{1}" stays as it is.
std::string format(const std::string& text, std::initializer_list<std::string> values) {
  const std::vector<std::string> arguments(values);
  std::string result;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t close = text[at] == '{' ? text.find('}', at) : std::string::npos;
    // "{}" is left as text: its empty digits would pass all_of and then make std::stoul throw.
    if (close != std::string::npos && close > at + 1) {
      std::string digits = text.substr(at + 1, close - at - 1);
      bool isIndex = std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
      // The limit of three digits keeps std::stoul within range. An index without an argument
      // stays as written, so "{0} of {1}" with the single value 7 gives "7 of {1}".
      if (isIndex && digits.size() < 4 && std::stoul(digits) < arguments.size()) {
        result += arguments[std::stoul(digits)];
        at = close + 1;
        continue;
      }
    }
    // Only one character is copied, so a placeholder after a stray brace is still found: "{a{0}"
    // with 5 gives "{a5".
    result += text[at++];
  }
  return result;
}

}  // namespace

void MultilanguageRepository::LoadXML() {
  Entries& loaded = entries();
  // A load that failed or selected no entries leaves the list empty, so the next call tries again.
  if (!loaded.list.empty()) return;
  // Read straight from the engine's resources, so texts work without the interface utilities.
  std::optional<std::string> text = engine::Engine::current().resources().text(PATH);
  if (!text) {
    engine::Log::error(std::string("Multilanguage: the text resource ") + PATH +
                       " is missing; every text will show \"" + TRANSLATE_ERROR + "\".");
    return;
  }
  // load_string parses its own copy, so the document does not depend on the local text after the
  // return.
  pugi::xml_parse_result result = loaded.document.load_string(text->c_str());
  if (!result) {
    engine::Log::error(std::string("Multilanguage: cannot read ") + PATH + ": " + result.description() + " at byte " +
                       std::to_string(result.offset) + "; every text will show \"" + TRANSLATE_ERROR + "\".");
    return;
  }
  loaded.list = loaded.document.select_nodes("//resources/entry");
}

std::string MultilanguageRepository::GetLanguage() {
  return platform::PreferenceStore::current().getString(LANGUAGE, EN);
}

void MultilanguageRepository::SetLanguage(const std::string& language) {
  platform::PreferenceStore::current().setString(LANGUAGE, language);
}

std::string MultilanguageRepository::GetValue(const std::string& key) {
  const std::string wanted = normalised(key);
  const pugi::xpath_node_set& list = entries().list;
  if (list.empty()) {
    engine::Log::error("Multilanguage XmlNodeList=null");
    return TRANSLATE_ERROR;
  }
  const std::string language = GetLanguage();
  // The first entry with the key decides. A later duplicate is not consulted, even when the first
  // lacks the language.
  for (const pugi::xpath_node& selected : list) {
    pugi::xml_node entry = selected.node();
    if (!equalIgnoringCase(normalised(entry.attribute("id").as_string()), wanted)) continue;
    // The language must match exactly, case included, unlike the key.
    for (const pugi::xml_node& translation : entry.children())
      if (translation.type() == pugi::node_element && language == translation.attribute("lang").as_string())
        return innerText(translation);
    engine::Log::error("Multilanguage entry id=" + key + " has no text in the language \"" + language + "\"");
    return TRANSLATE_ERROR;
  }
  engine::Log::error("Multilanguage entry not found id=" + key);
  return TRANSLATE_ERROR;
}

// For an unknown key the error text goes through format unchanged, as it holds no placeholder.
std::string MultilanguageRepository::GetValue(const std::string& key, int value) {
  return format(GetValue(key), {std::to_string(value)});
}

std::string MultilanguageRepository::GetValue(const std::string& key, int value0, int value1) {
  return format(GetValue(key), {std::to_string(value0), std::to_string(value1)});
}

std::string MultilanguageRepository::GetValue(const std::string& key, const std::string& value) {
  return format(GetValue(key), {value});
}

std::string MultilanguageRepository::GetValue(const std::string& key, const std::string& value0,
                                              const std::string& value1) {
  return format(GetValue(key), {value0, value1});
}

// An entry without the language adds nothing and one with two such elements adds both, so a
// position in the result need not be the entry's position. Before a successful load the result is
// empty.
std::vector<std::string> MultilanguageRepository::GetValues(const std::string& language) {
  std::vector<std::string> values;
  for (const pugi::xpath_node& selected : entries().list)
    for (const pugi::xml_node& translation : selected.node().children())
      if (translation.type() == pugi::node_element && language == translation.attribute("lang").as_string())
        values.push_back(innerText(translation));
  return values;
}

std::string localised(const MultiText& text) {
  return MultilanguageRepository::GetLanguage() == MultilanguageRepository::EN ? text.en : text.pt;
}

}  // namespace gloomward
