#include "app/Place.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "toolkit/Text.h"

namespace FendaMaestros {

namespace {

constexpr std::string_view blanks = " \t\r\n";

std::string environment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

bool isConnection(const std::string& argument) {
    if (argument.starts_with("postgresql://") || argument.starts_with("postgres://")) return true;
    const std::size_t key = argument.find_first_not_of("abcdefghijklmnopqrstuvwxyz_");
    return key != std::string::npos && key > 0 && argument[key] == '=';
}

bool isSecret(std::string_view key) {
    for (const char* word : {"password", "secret", "scram_"})
        if (key.find(word) != std::string_view::npos) return true;
    return false;
}

/// Where the value that begins at `at` ends; npos when its quote is never closed.
std::size_t endOfValue(const std::string& pairs, std::size_t at) {
    const bool quoted = at < pairs.size() && pairs[at] == '\'';
    for (std::size_t i = at + quoted; i < pairs.size(); ++i) {
        if (pairs[i] == '\\')
            ++i;
        else if (quoted && pairs[i] == '\'')
            return i + 1;
        else if (!quoted && blanks.find(pairs[i]) != std::string_view::npos)
            return i;
    }
    return quoted ? std::string::npos : pairs.size();
}

/// Of "clave=valor clave = 'otro valor'"; "" when it is not of that kind.
std::string pairsWithoutSecrets(const std::string& pairs) {
    std::string kept;
    for (std::size_t at = pairs.find_first_not_of(blanks); at != std::string::npos;) {
        const std::size_t equals = pairs.find('=', at);
        if (equals == std::string::npos) return {};
        const std::string key = pairs.substr(at, pairs.find_first_of(std::string(blanks) + "=", at) - at);
        const std::size_t value = std::min(pairs.find_first_not_of(blanks, equals + 1), pairs.size());
        const std::size_t end = endOfValue(pairs, value);
        if (end == std::string::npos) return {};
        if (!isSecret(key)) kept += (kept.empty() ? "" : " ") + key + "=" + pairs.substr(value, end - value);
        at = pairs.find_first_not_of(blanks, end);
    }
    return kept;
}

/// Of "postgresql://usuario:secreto@servidor/base?clave=valor&...".
std::string addressWithoutSecrets(std::string address) {
    const std::size_t user = address.find("://") + 3;
    const std::size_t question = std::min(address.find('?', user), address.size());
    std::string kept = address.substr(0, question);
    // A password may hold an @ that should have been written otherwise.
    if (const std::size_t at = kept.rfind('@'); at != std::string::npos && at >= user)
        if (const std::size_t colon = kept.find(':', user); colon < at) kept.erase(colon, at - colon);
    std::size_t from = question;
    char joint = '?';
    while (from < address.size()) {
        const std::size_t end = std::min(address.find('&', from + 1), address.size());
        const std::string pair = address.substr(from + 1, end - from - 1);
        // A key may be written in codes, and then nobody sees what it is.
        const std::string key = pair.substr(0, pair.find('='));
        if (!isSecret(key) && key.find('%') == std::string::npos) kept += std::exchange(joint, '&') + pair;
        from = end;
    }
    return kept;
}

}  // namespace

std::filesystem::path ownDataFolder() {
    // A relative path there is to be ignored, as the XDG rules for base directories say.
    const std::filesystem::path data = environment("XDG_DATA_HOME");
    if (data.is_absolute()) return data / "fenda";
    const std::string home = environment("HOME");
    if (home.empty()) throw std::runtime_error("No hay carpeta de usuario; indique la de datos con --carpeta.");
    return std::filesystem::path(home) / ".local" / "share" / "fenda";
}

std::optional<Place> chosenPlace(const TypedPlace& typed) {
    if (!typed.folder.empty() && !typed.server.empty())
        throw std::invalid_argument("Las empresas están en una carpeta o en un servidor: solo se puede indicar uno.");
    if (!typed.server.empty()) return Place{Place::Kind::Server, typed.server};
    if (!typed.folder.empty()) return Place{Place::Kind::Folder, typed.folder};
    if (const std::string server = environment("FENDA_SERVIDOR"); !server.empty())
        return Place{Place::Kind::Server, server};
    if (const std::string folder = environment("FENDA_CARPETA"); !folder.empty())
        return Place{Place::Kind::Folder, folder};
    return std::nullopt;
}

Place placeOfCompanies(const TypedPlace& typed) {
    if (const auto chosen = chosenPlace(typed)) return *chosen;
    return {Place::Kind::Folder, ownDataFolder()};
}

std::string typedPath(const std::string& typed) {
    std::string path = text::trim(typed);
    const std::string home = environment("HOME");
    if (home.empty() || (path != "~" && !path.starts_with("~/"))) return path;
    return home + path.substr(1);
}

Place readPlace(const std::string& argument) {
    return {isConnection(argument) ? Place::Kind::Server : Place::Kind::Folder, argument};
}

Place withoutSecrets(const Place& place) {
    if (place.kind == Place::Kind::Folder) return {place.kind, std::filesystem::absolute(place.where).string()};
    const bool isAddress = place.where.find("://") != std::string::npos;
    return {place.kind, isAddress ? addressWithoutSecrets(place.where) : pairsWithoutSecrets(place.where)};
}

std::string nameOf(const Place& place) {
    return place.kind == Place::Kind::Server ? "el servidor" : "la carpeta " + place.where;
}

}  // namespace FendaMaestros
