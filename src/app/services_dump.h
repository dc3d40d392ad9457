// The state dump's "services" section: the lifecycle, the host's dialogs,
// the rate dialog's last state and the server time.
#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace nonogram::app {

class GameServices;

// The section as JSON text.
std::string DescribeServicesJson(GameServices& services, engine::Runtime& runtime);

}  // namespace nonogram::app
