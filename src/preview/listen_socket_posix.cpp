#include "preview/listen_socket.h"

// SO_REUSEADDR lets a restart bind past the old connections still closing; SO_REUSEPORT, which
// would let a second server share a taken port instead of saying so, stays off.
void SetListenOptions(boost::asio::ip::tcp::acceptor& acceptor) {
  boost::system::error_code ignored;
  acceptor.set_option(boost::asio::socket_base::reuse_address(true), ignored);
}
