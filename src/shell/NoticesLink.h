#pragma once
// The About panel's line that opens the notices of the work of others in the app (the libraries,
// fonts and runtime it contains or links, with their licences): the Debian package's copyright
// file, kept beside the assets as notices.txt, or the web page's notices.txt, through the
// platform's URL opener.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace velmora {

// Where the notices are: `pageAddress` when the build serves them beside its page (the web), else
// the file notices.txt in `assetRoot` as a file: address, its path made absolute and
// percent-encoded where a URL needs it.
std::string NoticesAddress(std::string_view pageAddress, std::string_view assetRoot);

class NoticesLink : public engine::Behaviour<NoticesLink> {
 public:
  void OpenNotices();
};

}  // namespace velmora
