// Checks the shipped localisation file for the faults that show "Translate error" or garbled
// text on screen: unreadable XML, a key the lookup can reach twice, a missing language, and a
// translation whose placeholders do not match the arguments the game formats into it.

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kResourcePath = std::string(GLOOMWARD_SOURCE_DIR) + "/resources/Multilanguage/resource.xml";

const char* const kLanguages[] = {"en", "pt"};

// The lookup drops line feeds, trims spaces and ignores case; two ids equal after this would
// make the second entry unreachable.
std::string NormalisedId(std::string id) {
  std::erase(id, '\n');
  const auto first = id.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  id = id.substr(first, id.find_last_not_of(' ') - first + 1);
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return id;
}

// Inner text as the game reads it: every text node below the element, in order.
std::string InnerText(const pugi::xml_node& node) {
  std::string text;
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      text += child.value();
    else if (child.type() == pugi::node_element)
      text += InnerText(child);
  }
  return text;
}

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+\})");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

std::string Describe(const std::set<std::string>& placeholders) {
  std::string out = "{";
  for (const auto& p : placeholders) out += " " + p;
  return out + " }";
}

class LocalisationFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    parseResult = document.load_file(kResourcePath.c_str());
    for (const pugi::xpath_node& selected : document.select_nodes("//resources/entry"))
      entries.push_back(selected.node());
  }

  static std::string IdOf(const pugi::xml_node& entry) { return entry.attribute("id").as_string(); }

  // The translations of one language: children whose "lang" matches exactly, as the lookup
  // compares it.
  static std::vector<std::string> TextsIn(const pugi::xml_node& entry, const char* language) {
    std::vector<std::string> texts;
    for (const pugi::xml_node& child : entry.children()) {
      if (child.type() == pugi::node_element && std::string(child.attribute("lang").as_string()) == language)
        texts.push_back(InnerText(child));
    }
    return texts;
  }

  static inline pugi::xml_document document;
  static inline pugi::xml_parse_result parseResult;
  static inline std::vector<pugi::xml_node> entries;
};

TEST_F(LocalisationFileTest, ParsesAndHasEntriesUnderResources) {
  ASSERT_TRUE(parseResult) << kResourcePath << ": " << parseResult.description() << " at byte " << parseResult.offset;
  EXPECT_FALSE(entries.empty()) << "//resources/entry selects nothing in " << kResourcePath;
}

TEST_F(LocalisationFileTest, IdsArePresentAndUniqueAsTheLookupComparesThem) {
  ASSERT_TRUE(parseResult);
  std::set<std::string> seen;
  for (const pugi::xml_node& entry : entries) {
    const std::string id = IdOf(entry);
    const std::string key = NormalisedId(id);
    EXPECT_FALSE(key.empty()) << "an entry at byte " << entry.offset_debug() << " has no usable \"id\" attribute";
    if (key.empty()) continue;
    EXPECT_TRUE(seen.insert(key).second) << "id \"" << id << "\" repeats an earlier id (ignoring case and spaces); "
                                         << "the lookup would never reach this entry";
  }
}

TEST_F(LocalisationFileTest, EveryEntryHasOneNonEmptyTextPerLanguage) {
  ASSERT_TRUE(parseResult);
  for (const pugi::xml_node& entry : entries) {
    for (const char* language : kLanguages) {
      const std::vector<std::string> texts = TextsIn(entry, language);
      EXPECT_EQ(texts.size(), 1u) << "id \"" << IdOf(entry) << "\" has " << texts.size() << " texts with lang=\""
                                  << language << "\"; expected exactly one";
      for (const std::string& text : texts)
        EXPECT_FALSE(IsBlank(text)) << "id \"" << IdOf(entry) << "\" has an empty lang=\"" << language << "\" text";
    }
  }
}

TEST_F(LocalisationFileTest, LanguagesShareTheSamePlaceholders) {
  ASSERT_TRUE(parseResult);
  for (const pugi::xml_node& entry : entries) {
    const std::vector<std::string> english = TextsIn(entry, "en");
    const std::vector<std::string> portuguese = TextsIn(entry, "pt");
    if (english.size() != 1 || portuguese.size() != 1) continue;  // reported above
    const auto expected = Placeholders(english.front());
    const auto actual = Placeholders(portuguese.front());
    EXPECT_EQ(expected, actual) << "id \"" << IdOf(entry) << "\": en uses " << Describe(expected) << " but pt uses "
                                << Describe(actual);
  }
}

// A lone brace makes the formatting of the text fail at run time, so braces may only appear
// as part of a {n} placeholder.
TEST_F(LocalisationFileTest, BracesOnlyFormPlaceholders) {
  ASSERT_TRUE(parseResult);
  static const std::regex placeholder(R"(\{\d+\})");
  for (const pugi::xml_node& entry : entries) {
    for (const char* language : kLanguages) {
      for (const std::string& text : TextsIn(entry, language)) {
        const std::string rest = std::regex_replace(text, placeholder, "");
        EXPECT_EQ(rest.find_first_of("{}"), std::string::npos) << "id \"" << IdOf(entry) << "\" lang=\"" << language
                                                               << "\" has a brace outside a {n} placeholder: " << text;
      }
    }
  }
}

}  // namespace
