/*
 * Collects log lines in one static string and shows them in a scrolling window assembled in code.
 * Log, Error and Trace all pass through Append, which keeps the string within its limits. The
 * window's template has to be registered before OpenLogDialog asks for it by path; buildLogDialog
 * then creates the widgets and hands the two labels to the component, and start fills them from
 * the string.
 */
#include "ui/LogDialog.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Picture.h"
#include "engine/core/Templates.h"
#include "engine/ui/Widgets.h"
#include "ui/GameUtil.h"
#include "ui/MultilanguageRepository.h"
#include "ui/Theme.h"

namespace gloomward {

using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr const char* LOG_DIALOG = "Prefabs/dialog/log-dialog";
constexpr float TEXT_SIZE = 30;
constexpr float LINE_HEIGHT = 1.15f;          // of the text size, as the painter spaces lines
constexpr float WIDEST_AVERAGE_GLYPH = 0.6f;  // of the text size; errs towards more lines

// How tall `text` stands when wrapped to `width`: estimated from its length, since the
// layout does not measure text. A few spare lines at the end are harmless in a scrolling list.
float wrappedHeight(std::string_view text, float width) {
  // A width of 900 gives 900 / (30 * 0.6) = 50 glyphs per line. The minimum of 1 prevents a
  // division by zero below when the width is still 0.
  float perLine = std::max(1.0f, std::floor(width / (TEXT_SIZE * WIDEST_AVERAGE_GLYPH)));
  float lines = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character of several
    // bytes counts once.
    auto glyphs = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
    // An empty line still takes up one row; 120 glyphs at 50 per line take ceil(2.4) = 3.
    lines += std::max(1.0f, std::ceil(static_cast<float>(glyphs) / perLine));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // One spare row is added: 3 rows give 4 * 30 * 1.15 = 138.
  return (lines + 1) * TEXT_SIZE * LINE_HEIGHT;
}

void addIcon(GameObject& parent, std::string_view picture, const RectTransform& rect) {
  GameObject& icon = parent.addChild("icon");
  icon.rect() = rect;
  auto& image = icon.addComponent<engine::Image>();
  image.picture = std::string(picture);
  // The icon must not catch taps itself, so that those on the close icon reach the button beneath
  // it.
  image.raycastTarget = false;
}

void buildLogDialog(GameObject& root) {
  root.rect() = RectTransform::fill();
  auto& dialog = root.addComponent<LogDialog>();
  Theme::addBackdrop(root);

  GameObject& panel = Theme::addPanel(root, "panel", {1000, 1600});
  GameObject& header = panel.addChild("header");
  header.rect() = RectTransform::band(6, 134, 6);
  header.addComponent<engine::Image>(Theme::HEADER, 22);
  addIcon(header, engine::picture("Images/ui/log"), RectTransform::at({0, 0.5f}, {100, 100}, {90, 0}));
  auto& title = Theme::addLabel(header, "title", RectTransform::fill(), MultilanguageRepository::GetValue("log_title"),
                                56, Theme::TITLE);
  title.style.bold = true;

  auto& close =
      Theme::addButton(panel, "btnClose", RectTransform::at({1, 0}, {110, 110}, {-80, 76}), "", Theme::BUTTON_RED);
  addIcon(close.gameObject(), engine::picture("Images/ui/close"), RectTransform::fill(20));
  // The captured reference is valid as long as the dialog component, which sits on the root object
  // above this button.
  close.addListener([&dialog] { dialog.Close(); });
  close.cancel = true;

  GameObject& page = panel.addChild("page");
  page.rect() = {{0, 0}, {1, 1}, {30, 170}, {-30, -30}};
  page.addComponent<engine::Image>(Theme::SCREEN, 14);

  GameObject& scroll = page.addChild("scroll");
  scroll.rect() = RectTransform::fill(18);
  scroll.addComponent<engine::ScrollList>().spacing = 0;

  GameObject& text = scroll.addChild("input");
  // One row high for now; start() sets the real height once the text and its width are known.
  text.rect() = RectTransform::band(0, TEXT_SIZE * LINE_HEIGHT);
  auto& label = text.addComponent<engine::Label>("", TEXT_SIZE);
  label.style.color = Theme::TEXT;
  label.style.horizontal = engine::Align::Start;
  label.style.vertical = engine::Align::Start;
  label.style.shadow = false;
  dialog.input = &label;

  auto& empty = Theme::addLabel(page, "txtEmpty", RectTransform::fill(40),
                                MultilanguageRepository::GetValue("log_empty"), 40, Theme::TEXT_DIM);
  // Hidden until start() has looked at the log.
  empty.gameObject().setActive(false);
  dialog.emptyNote = &empty;
}

}  // namespace

void LogDialog::start() {
  if (auto* note = emptyNote.get()) note->gameObject().setActive(log.empty());
  auto* label = input.get();
  if (!label) return;
  label->text = log;
  GameObject& text = label->gameObject();
  engine::Engine::current().layout();  // a window opened this frame has no width yet
  float height = wrappedHeight(log, text.worldRect().w);
  text.rect().offsetMax.y = text.rect().offsetMin.y + height;
  // The newest lines are at the end; the list clamps this to its last page.
  if (GameObject* list = text.parent())
    if (auto* scroll = list->getComponent<engine::ScrollList>()) scroll->scrollOffset = height;
}

void LogDialog::Log(const std::string& text) { Append("INFO ", text); }

void LogDialog::Error(const std::string& text) { Append("ERROR ", text); }

void LogDialog::Trace(const std::string& text) { Append("TRACE ", text); }

void LogDialog::Append(std::string_view prefix, std::string_view text) {
  if (log.empty()) lines_ = 0;  // its readers empty it too
  std::string_view kept = text;
  if (text.size() > MAX_LINE_BYTES) {
    // Room is left for the 9 bytes of LINE_CUT: 2048 - 9 = 2039 bytes are kept, so text and mark
    // together stay within MAX_LINE_BYTES. The line feed and the prefix come on top.
    kept = text.substr(0, MAX_LINE_BYTES - LINE_CUT.size());
    // Never end inside a UTF-8 sequence.
    while (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80) kept.remove_suffix(1);
    // The loop above stops at an ASCII byte or at the first byte of a longer character. That first
    // byte goes as well, so a character that happened to be complete is also dropped.
    if (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0x80)) kept.remove_suffix(1);
  }
  log += '\n';
  log += prefix;
  log += kept;
  if (kept.size() != text.size()) log += LINE_CUT;
  // lines_ counts the line feeds in `log`, each of which starts a line.
  lines_ += 1 + static_cast<size_t>(std::count(kept.begin(), kept.end(), '\n'));
  // Trimming goes down to three quarters of a limit, not just below it, so the costly erase at the
  // front is rare. At 2001 lines, 501 are dropped and 1500 stay.
  if (lines_ <= MAX_LINES && log.size() <= MAX_BYTES) return;
  size_t cut = 0;
  // Each pass moves cut to the line feed that starts the next line, so the kept log again begins
  // with one. The npos test comes first: when no line feed is left the loop ends, and erase(0,
  // npos) empties the log.
  while (cut != std::string::npos && (lines_ > MAX_LINES * 3 / 4 || log.size() - cut > MAX_BYTES * 3 / 4)) {
    cut = log.find('\n', cut + 1);
    --lines_;
  }
  log.erase(0, cut);
}

void LogDialog::Error(const std::exception& exception) {
  engine::Log::error(std::string("Exception: ") + exception.what());
  Error(std::string(exception.what()));
}

void LogDialog::Close() {
  // lines_ keeps its old count here; the next Append finds the log empty and resets it.
  log.clear();
  gameObject().destroy();
}

void LogButton::OpenLogDialog() { GameUtil::LoadTemplate(LOG_DIALOG, GameUtil::GetTopCanvas()); }

void registerLogDialogTemplate(engine::Templates& templates) { templates.add(LOG_DIALOG, buildLogDialog); }

}  // namespace gloomward
