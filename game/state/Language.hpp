#pragma once
// Language: the interface texts in English and Russian, looked up by their
// English key and always returned in capitals.

#include <string>

namespace game {

class Language {
  public:
    // L = 0 is English, any other code Russian. A key not in the table comes
    // back as itself, in capitals.
    static std::string LANg(int L, const std::string& t);
};

} // namespace game
