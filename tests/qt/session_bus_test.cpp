// Whether the program lets libdbus start a session bus: only where none can be reached does it
// name an address that reaches none, so that nothing is autolaunched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/backend/qt/session_bus.h"

namespace {

// A runtime folder as a user's session has it: "bus" a listening socket, a file, or missing.
class RuntimeFolder {
public:
  enum class Bus { Socket, File, None };
  explicit RuntimeFolder(Bus bus) {
    char pattern[] = "/tmp/ravelon-bus-XXXXXX";
    path_ = ::mkdtemp(pattern);
    const std::string bus_path = path_ + "/bus";
    if (bus == Bus::Socket) {
      socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      bus_path.copy(address.sun_path, sizeof address.sun_path - 1);
      EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
      EXPECT_EQ(::listen(socket_, 1), 0);
    } else if (bus == Bus::File) {
      std::FILE *file = std::fopen(bus_path.c_str(), "w");
      EXPECT_NE(file, nullptr);
      if (file)
        std::fclose(file);
    }
  }
  ~RuntimeFolder() {
    if (socket_ >= 0)
      ::close(socket_);
    ::unlink((path_ + "/bus").c_str());
    ::rmdir(path_.c_str());
  }
  const std::string &path() const { return path_; }

private:
  std::string path_;
  int socket_ = -1;
};

struct BusCase {
  const char *what;
  const char *address;
  RuntimeFolder::Bus bus;
  bool runtimeSet;
  bool standIn; // whether the bus is replaced by one that reaches nothing
};

const BusCase kCases[] = {
    {"an address named: that bus", "unix:path=/run/user/1000/bus", RuntimeFolder::Bus::None, true,
     false},
    {"the user's bus socket in the runtime folder", "", RuntimeFolder::Bus::Socket, true, false},
    {"a runtime folder without a bus", "", RuntimeFolder::Bus::None, true, true},
    {"a plain file where the socket would be", "", RuntimeFolder::Bus::File, true, true},
    {"no runtime folder and no address", "", RuntimeFolder::Bus::None, false, true},
};

TEST(SessionBus, IsLeftToLibdbusOnlyWhereOneCanBeReached) {
  for (const BusCase &c : kCases) {
    RuntimeFolder runtime(c.bus);
    const std::string standIn = qtbackend::SessionBusStandIn(
        {.address = c.address, .runtimeDir = c.runtimeSet ? runtime.path() : ""});
    if (c.standIn)
      EXPECT_EQ(standIn, "unix:path=/dev/null") << c.what;
    else
      EXPECT_EQ(standIn, "") << c.what;
  }
}

} // namespace
