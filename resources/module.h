// Hands the program's compiled-in resources to the platform, which finds them by name and id.
#pragma once

namespace resources {

void Install();

}  // namespace resources
