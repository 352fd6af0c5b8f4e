#pragma once

namespace gloomward {

// Puts in force the reporter that shows net/'s failures to the player: a connection failure
// opens the connection dialog and a server that could not be verified its own dialog (each
// unless another dialog is open), a refusal the "Error" dialog with the server's text; the
// button of each returns to "Splash". The program installs it at
// launch, before the first request.
void installRequestFailureDialogs();

}  // namespace gloomward
