#pragma once

namespace engine {

/// Installs the backends that need no display: PNG decoding and text rendering (tests, both
/// hosts). Backends already installed are kept; render and audio backends come from the host.
void installHeadlessPlatform();

} // namespace engine
