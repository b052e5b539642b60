#!/usr/bin/env bash
# Makes the certificates of the HTTP tests' servers, once; the PEM files are kept in the
# repository. Every certificate is valid from 2020-01-01 to 2120-01-01, so that a machine's
# clock set well ahead or behind does not matter.
#   ca.pem, ca-key.pem          the test CA, which the tests trust instead of the system's store
#   server.pem, server-key.pem  127.0.0.1 and localhost, signed by the test CA
#   other.pem, other-key.pem    127.0.0.1 and localhost, self-signed: from no trusted CA
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1"; }

cat > "$work/ca.cnf" <<CNF
[ca]
default_ca = test
[test]
database = $work/index.txt
new_certs_dir = $work
serial = $work/serial
default_md = sha256
policy = any
copy_extensions = none
unique_subject = no
[any]
commonName = supplied
[ca_ext]
basicConstraints = critical,CA:TRUE
keyUsage = critical,keyCertSign,cRLSign
subjectKeyIdentifier = hash
[server_ext]
basicConstraints = CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1,DNS:localhost
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid:always
CNF
: > "$work/index.txt"
echo 1000 > "$work/serial"

# sign <csr> <out> <extensions> [ca cert and key | -selfsign key]
sign() {
  local csr=$1 out=$2 ext=$3; shift 3
  openssl ca -batch -config "$work/ca.cnf" -notext -startdate 20200101000000Z \
    -enddate 21200101000000Z -extensions "$ext" -in "$csr" -out "$out" "$@"
}

key ca-key.pem
openssl req -new -key ca-key.pem -subj "/CN=Varnel Graph Test CA" -out "$work/ca.csr"
sign "$work/ca.csr" ca.pem ca_ext -selfsign -keyfile ca-key.pem

key server-key.pem
openssl req -new -key server-key.pem -subj "/CN=127.0.0.1" -out "$work/server.csr"
sign "$work/server.csr" server.pem server_ext -cert ca.pem -keyfile ca-key.pem

key other-key.pem
openssl req -new -key other-key.pem -subj "/CN=127.0.0.1" -out "$work/other.csr"
sign "$work/other.csr" other.pem server_ext -selfsign -keyfile other-key.pem
