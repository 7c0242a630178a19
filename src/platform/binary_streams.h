#pragma once

namespace platform {

// Standard input and output pass bytes unchanged: a protocol that counts its bytes (the language
// server's) must not see line ends translated. POSIX streams never translate them; Windows ones do
// unless told.
void UseBinaryStandardStreams();

}  // namespace platform
