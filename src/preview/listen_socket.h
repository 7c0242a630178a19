#pragma once

#include <boost/asio/ip/tcp.hpp>

// Sets the options of the socket the preview listens on, opened and not yet bound: no second
// server may share or take over a port that a preview holds, and a preview started again gets
// its port back at once.
void SetListenOptions(boost::asio::ip::tcp::acceptor& acceptor);
