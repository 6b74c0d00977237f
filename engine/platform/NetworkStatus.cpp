/*
 * Walks the system's interface list and stops at the first entry that could carry traffic.
 */
#include "engine/platform/NetworkStatus.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

bool NetworkStatus::detect() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return false;
    bool found = false;
    for (ifaddrs* i = interfaces; i && !found; i = i->ifa_next) {
        // getifaddrs can list an interface without an address, and reading its family would then
        // dereference null.
        if (!i->ifa_addr) continue;
        int family = i->ifa_addr->sa_family;
        unsigned flags = i->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
                (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(interfaces);
    return found;
}

} // namespace engine
