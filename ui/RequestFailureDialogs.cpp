/*
 * Turns reported network failures into dialogs for the player. The class answers each kind of
 * failure with its own dialog, and the install function hands ownership of one instance to
 * FailureReporter.
 */
#include "ui/RequestFailureDialogs.h"

#include <memory>

#include "net/FailureReporter.h"
#include "ui/DialogUtil.h"
#include "ui/MultilanguageRepository.h"

namespace gloomward {
namespace {

class RequestFailureDialogs : public FailureReporter {
 public:
  // The common handling has logged why.
  void ConnectionFailed(const std::string&) override { DialogUtil::ShowConnectionDialog(); }
  void ServerNotVerified(const std::string&) override { DialogUtil::ShowServerNotVerifiedDialog(); }
  // The title follows the stored language, while the text is passed on as received.
  void Refused(const std::string& text) override {
    DialogUtil::ShowErrorDialog(MultilanguageRepository::GetValue("error"), text);
  }
};

}  // namespace

void installRequestFailureDialogs() { FailureReporter::install(std::make_unique<RequestFailureDialogs>()); }

}  // namespace gloomward
