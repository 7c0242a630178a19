/*
 * Splits a warning option into its form and its kind, and builds on that split the test for a
 * valid option, the suggestion for a misspelt one and the folding of a whole list into two sets:
 * kinds switched off and kinds that fail the run. The two sets are kept apart, so an option may
 * change one and leave the other as it was.
 */
#include "settings/warning_options.h"

#include <optional>

#include "convert/suggestions.h"

namespace {

enum class Choice { Report, Drop, Fail, Warn };

struct WarningOption {
  Choice choice;
  DiagnosticKind kind;
};

// An option after "-W" in its parts: the form's prefix ("no-error=", "error=", "no-" or none),
// what it makes of the kind, and the kind's name.
struct SpeltOption {
  std::string_view prefix;
  Choice choice = Choice::Report;
  std::string_view name;
};

SpeltOption SpeltOf(std::string_view option) {
  // The order matters: "no-error=link" also starts with "no-", and tried there first it would give
  // Drop with the name "error=link".
  for (const auto& [prefix, meaning] :
       {std::pair<std::string_view, Choice>{"no-error=", Choice::Warn},
        {"error=", Choice::Fail},
        {"no-", Choice::Drop}}) {
    if (option.starts_with(prefix)) return {prefix, meaning, option.substr(prefix.size())};
  }
  return {{}, Choice::Report, option};
}

std::optional<WarningOption> ParsedWarningOption(std::string_view option) {
  if (!option.starts_with("-W")) return std::nullopt;
  const SpeltOption spelt = SpeltOf(option.substr(2));
  const std::optional<DiagnosticKind> kind = KindNamed(spelt.name);
  if (!kind) return std::nullopt;
  return WarningOption{spelt.choice, *kind};
}

}  // namespace

bool IsWarningOption(std::string_view option) {
  return ParsedWarningOption(option).has_value();
}

std::string ClosestWarningOption(std::string_view option) {
  if (!option.starts_with("-W")) return {};
  const SpeltOption spelt = SpeltOf(option.substr(2));
  // The kinds' names are ASCII, alike in every code page.
  Suggestions names{CodePage()};
  for (const WarningKind& row : kWarningKinds) names.Add(row.Name);
  const std::string closest = names.Closest(spelt.name);
  if (closest.empty()) return {};
  return "-W" + std::string(spelt.prefix) + closest;
}

KindChoices KindChoicesOf(const std::vector<std::string>& options) {
  KindChoices choices;
  for (const std::string& text : options) {
    const std::optional<WarningOption> option = ParsedWarningOption(text);
    if (!option) continue;
    switch (option->choice) {
      case Choice::Report:
        // Errors is left alone: after "-Werror=link", a later "-Wlink" keeps the kind there.
        choices.Off.erase(option->kind);
        break;
      case Choice::Drop:
        choices.Off.insert(option->kind);
        break;
      case Choice::Fail:
        // Takes back an earlier "-Wno-link"; the Warn case does not, so "-Wno-link
        // -Wno-error=link" leaves the kind off.
        choices.Off.erase(option->kind);
        choices.Errors.insert(option->kind);
        break;
      case Choice::Warn:
        choices.Errors.erase(option->kind);
        break;
    }
  }
  return choices;
}
