#pragma once

#include <QString>

// The program's proxy setting (profile section "Settings\Proxy") and the proxy text that its HTTP
// session and the advanced-open window take from it.
struct ProxySetting {
    int type = 1;      // 0 none, 2 the address and port below, any other the system's
    QString address;
    int port = 8080;
};

// The stored setting; its defaults where a value is missing.
ProxySetting ReadProxySetting();

// "host:port" of the setting: empty for type 0; the address and port for type 2; for any other
// type the environment's proxy for HTTPS ("host:port", or the host alone without a port), empty
// when it names none.
QString ProxyText(const ProxySetting& setting);
