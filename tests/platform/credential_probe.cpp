// credential_probe KEY: prints the value the secret service holds under KEY. Exits 3 when
// there is none and 4 when the service cannot be reached, so a test can tell the two apart.
#include <iostream>

#include "platform/SecretServiceStore.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: credential_probe KEY\n";
    return 2;
  }
  platform::SecretServiceStore store;
  auto value = store.get(argv[1]);
  if (store.inMemoryOnly()) return 4;
  if (!value) return 3;
  std::cout << *value;
  return 0;
}
