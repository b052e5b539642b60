#pragma once

#include <QString>

#include <functional>

// The proxy of the program's HTTP clients: three values in the profile section "Settings\Proxy"
// and the proxy text an HTTP session takes from them. Nothing is cached: every Load reads the
// profile again, every GetProxyText of the system setting reads the environment again.
class ProxySettings {
public:
    // A plain record, copied by value.
    struct Values {
        int type = 1;  // 0 no proxy, 1 the system's proxy setting, 2 the address and port below
        QString address;
        int port = 8080;
    };

    // The system's proxy configuration: the proxy it names ("host:port", or the host alone).
    struct SystemProxyConfig {
        QString proxy;
    };

    // One profile value: its section, its name and its default.
    template <typename T>
    struct Entry {
        QString section;
        QString name;
        T defaultValue;
    };

    // Reads a variable of the environment (empty when unset).
    using Environment = std::function<QString(const char* name)>;

    ProxySettings();

    // The stored values; their defaults where a value is missing.
    Values Load() const;
    // Writes "Type", "Addr" and "Port", in this order.
    void Save(const Values& values) const;
    // The proxy argument of an HTTP session: empty for type 0, "address:port" for type 2, the
    // system's proxy text for any other type (empty when it names none).
    QString GetProxyText(const Values& values) const;
    // The system's proxy is the environment's, the first of https_proxy, HTTPS_PROXY, http_proxy
    // and HTTP_PROXY that is set: its host and port only (never a user name or password).
    // Automatic detection and configuration scripts do not exist here.
    SystemProxyConfig GetSystemProxyConfig() const;

    Entry<int> type;
    Entry<QString> address;
    Entry<int> port;
    // The process's environment unless set otherwise.
    Environment environment;
};
