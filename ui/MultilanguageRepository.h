#pragma once

#include <string>
#include <vector>

namespace gloomward {

struct MultiText;

// The fixed interface texts of the localisation file "Multilanguage/resource", by key, in the
// language stored under "language" ("en" when none is stored). Every lookup reads the stored
// language, so a change needs no reload. A key or language the file lacks yields the visible
// text "Translate error" and an error line in the log.
class MultilanguageRepository {
 public:
  static constexpr const char* EN = "en";
  static constexpr const char* PT = "pt";
  static constexpr const char* LANGUAGE = "language";
  static constexpr const char* PATH = "Multilanguage/resource";
  static constexpr const char* TRANSLATE_ERROR = "Translate error";

  // Loads the entries once per process; later calls do nothing. A missing or unreadable file is
  // logged and leaves the entries unloaded.
  static void LoadXML();

  static std::string GetLanguage();
  static void SetLanguage(const std::string& language);

  // The key is compared without line feeds, surrounding spaces and case.
  static std::string GetValue(const std::string& key);
  // The translation as a format string: {0} and {1} receive the values.
  static std::string GetValue(const std::string& key, int value);
  static std::string GetValue(const std::string& key, int value0, int value1);
  static std::string GetValue(const std::string& key, const std::string& value);
  static std::string GetValue(const std::string& key, const std::string& value0, const std::string& value1);

  // Every translation the file holds in `language`, in file order, placeholders as written.
  static std::vector<std::string> GetValues(const std::string& language);
};

// A server text in the current language: `en` when it is "en", otherwise `pt`.
std::string localised(const MultiText& text);

}  // namespace gloomward
