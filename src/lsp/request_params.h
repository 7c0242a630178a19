#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

// An answer of the JSON-RPC error kind, with its code; thrown from a request's handler.
struct RequestError : std::runtime_error {
  RequestError(int code, const std::string& message) : std::runtime_error(message), Code(code) {}
  int Code;
};

// JSON-RPC error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestFailed = -32803;

// Checked reads of a message's fields: a client may send anything, so a field that is missing or
// of another type is an invalid-params error that names it ("position.line").
const nlohmann::json& ObjectField(const nlohmann::json& object, std::string_view name);
const nlohmann::json& ArrayField(const nlohmann::json& object, std::string_view name);
std::string StringField(const nlohmann::json& object, std::string_view name);
int IntegerField(const nlohmann::json& object, std::string_view name);
bool BoolField(const nlohmann::json& object, std::string_view name);

// Whether JSON text nests arrays and objects deeper than `limit`; copying or writing a value
// recurses once per level, so a deep one must be refused before it is parsed.
bool NestsDeeperThan(std::string_view json, int limit);
