#pragma once

// Random triples of object programs in the textbook's form, and a plain model of linking them,
// for the differential tests of the relocating loader (the core's and the report's). The model
// is written apart from the core and as simply as it can be: memory is a map from address to
// byte, and a modification field is worked on as the text of its hexadecimal digits.

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace linkload::testing {

struct RandomProgram {
  std::string name;
  int start = 0;  // the header's start address
  int length = 0;
  std::vector<std::pair<std::string, int>> defines;  // relative to `start`
  std::vector<std::string> refers;                   // names, numbered from 02
  struct Text {
    int start;
    std::vector<int> bytes;
  };
  std::vector<Text> texts;
  struct Mod {
    int address;
    int halfBytes;
    char sign;         // 0: no name, relocated by the own section
    std::string name;  // or "01", "02"... with reference numbers
  };
  std::vector<Mod> mods;
  std::optional<int> end;
  bool numbers = false;  // refer and modification records by reference number
};

inline std::string Hex(long long value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
  return std::string(text).substr(std::string(text).size() - static_cast<std::size_t>(digits));
}

// An address as the table and the address column show it: at least four digits.
inline std::string Address(long long value) {
  char text[32];
  std::snprintf(text, sizeof text, "%04llX", static_cast<unsigned long long>(value));
  return text;
}

inline std::string Padded(const std::string& name) { return (name + "      ").substr(0, 6); }

// The program written in columns.
inline std::string Written(const RandomProgram& p) {
  std::string text = "H" + Padded(p.name) + Hex(p.start, 6) + Hex(p.length, 6) + "\n";
  if (!p.defines.empty()) {
    text += "D";
    for (const auto& [name, address] : p.defines) text += Padded(name) + Hex(address, 6);
    text += "\n";
  }
  if (!p.refers.empty()) {
    text += "R";
    for (std::size_t i = 0; i < p.refers.size(); ++i) {
      text += p.numbers ? Hex(static_cast<long long>(i) + 2, 2) + Padded(p.refers[i])
                        : Padded(p.refers[i]);
    }
    text += "\n";
  }
  for (const auto& t : p.texts) {
    text += "T" + Hex(t.start, 6) + Hex(static_cast<long long>(t.bytes.size()), 2);
    for (const int b : t.bytes) text += Hex(b, 2);
    text += "\n";
  }
  for (const auto& m : p.mods) {
    text += "M" + Hex(m.address, 6) + Hex(m.halfBytes, 2);
    if (m.sign != 0) text += std::string(1, m.sign) + m.name;
    text += "\n";
  }
  text += p.end ? "E" + Hex(*p.end, 6) + "\n" : "E\n";
  return text;
}

// Three programs that refer to one another's symbols, with text records that may overlap and
// modification records of odd and even lengths, added and subtracted, some wrapping around and
// some naming what no section defines.
inline std::array<RandomProgram, 3> RandomTriple(std::mt19937& random) {
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::array<RandomProgram, 3> programs;
  std::vector<std::string> names;
  for (int s = 0; s < 3; ++s) {
    RandomProgram& p = programs[static_cast<std::size_t>(s)];
    p.name = std::string("P") + static_cast<char>('A' + s) + std::to_string(below(100));
    p.start = below(3) == 0 ? below(0x40) : 0;
    p.length = 1 + below(0x60);
    p.numbers = below(2) == 0;
    names.push_back(p.name);
    for (int d = below(4); d > 0; --d) {
      const std::string name = std::string("S") + static_cast<char>('A' + s) + std::to_string(d);
      p.defines.emplace_back(name, p.start + below(p.length));
      names.push_back(name);
    }
  }
  for (int s = 0; s < 3; ++s) {
    RandomProgram& p = programs[static_cast<std::size_t>(s)];
    for (const std::string& name : names) {
      if (name != p.name && below(2) == 0) p.refers.push_back(name);
    }
    for (int t = 1 + below(4); t > 0; --t) {
      RandomProgram::Text text{p.start + below(p.length), {}};
      const int room = p.start + p.length - text.start;
      for (int b = 1 + below(std::min(room, 0x1E)); b > 0; --b) text.bytes.push_back(below(256));
      p.texts.push_back(text);
    }
    for (int m = below(7); m > 0; --m) {
      const auto& text = p.texts[static_cast<std::size_t>(below(static_cast<int>(p.texts.size())))];
      RandomProgram::Mod mod{text.start + below(static_cast<int>(text.bytes.size())), 1 + below(8),
                             below(2) == 0 ? '+' : '-', ""};
      const int pick = below(10);
      if (pick == 0) {
        mod.sign = 0;
      } else if (p.numbers) {
        const int number = below(static_cast<int>(p.refers.size()) + 2) + 1;  // one unknown
        mod.name = Hex(number, 2);
      } else if (pick == 1) {
        mod.name = "NOSUCH";
      } else if (pick == 2 || p.refers.empty()) {
        mod.name = p.name;
      } else {
        mod.name = p.refers[static_cast<std::size_t>(below(static_cast<int>(p.refers.size())))];
      }
      p.mods.push_back(mod);
    }
    if (below(2) == 0) p.end = p.start + below(p.length);
  }
  return programs;
}

// What linking the triple at `load` gives, worked out plainly.
struct ModelLink {
  std::vector<std::string> addresses;  // of the listing's lines
  std::vector<std::string> lines;      // the contents lines
  long long execution = 0;
  std::vector<std::string> tableAddresses;  // of each section and symbol, in table order
};

inline ModelLink ModelOf(const std::array<RandomProgram, 3>& programs, long long load) {
  std::map<std::string, long long> symbols;
  std::array<long long, 3> at{};
  ModelLink model;
  long long next = load;
  for (int s = 0; s < 3; ++s) {
    const RandomProgram& p = programs[static_cast<std::size_t>(s)];
    at[static_cast<std::size_t>(s)] = next;
    symbols.emplace(p.name, next);
    model.tableAddresses.push_back(Address(next));
    for (const auto& [name, address] : p.defines) {
      symbols.emplace(name, next + address - p.start);
      model.tableAddresses.push_back(Address(next + address - p.start));
    }
    next += p.length;
  }
  std::map<long long, int> memory;
  for (int s = 0; s < 3; ++s) {
    const RandomProgram& p = programs[static_cast<std::size_t>(s)];
    const long long begin = at[static_cast<std::size_t>(s)], end = begin + p.length;
    for (const auto& t : p.texts) {
      for (std::size_t i = 0; i < t.bytes.size(); ++i) {
        const long long address = begin + t.start - p.start + static_cast<long long>(i);
        if (address >= begin && address < end) memory[address] = t.bytes[i];
      }
    }
  }
  for (int s = 0; s < 3; ++s) {
    const RandomProgram& p = programs[static_cast<std::size_t>(s)];
    const long long begin = at[static_cast<std::size_t>(s)], end = begin + p.length;
    for (const auto& m : p.mods) {
      const long long first = begin + m.address - p.start;
      const int bytes = (m.halfBytes + 1) / 2;
      std::string digits;
      bool whole = first >= begin && first + bytes <= end;
      for (int i = 0; whole && i < bytes; ++i) {
        const auto found = memory.find(first + i);
        if (found == memory.end())
          whole = false;
        else
          digits += Hex(found->second, 2);
      }
      if (!whole) continue;
      std::optional<long long> value;
      std::string name = m.name;
      if (m.sign == 0) {
        value = begin;
      } else {
        if (p.numbers) {
          const int number = std::stoi(m.name, nullptr, 16);
          name = number == 1 ? p.name
                 : number - 2 < static_cast<int>(p.refers.size())
                     ? p.refers[static_cast<std::size_t>(number - 2)]
                     : "";
        }
        const auto found = symbols.find(name);
        if (found != symbols.end()) value = found->second;
      }
      if (!value) continue;
      const std::string kept =
          digits.substr(0, digits.size() - static_cast<std::size_t>(m.halfBytes));
      long long field = std::stoll(digits.substr(kept.size()), nullptr, 16);
      long long modulus = 1;
      for (int i = 0; i < m.halfBytes; ++i) modulus *= 16;
      field = m.sign == '-' ? field - *value : field + *value;
      field = ((field % modulus) + modulus) % modulus;
      const std::string written = kept + Hex(field, m.halfBytes);
      for (int i = 0; i < bytes; ++i) {
        memory[first + i] =
            std::stoi(written.substr(static_cast<std::size_t>(2 * i), 2), nullptr, 16);
      }
    }
  }
  model.execution = load;
  for (int s = 0; s < 3; ++s) {
    const RandomProgram& p = programs[static_cast<std::size_t>(s)];
    if (p.end) {
      model.execution = at[static_cast<std::size_t>(s)] + *p.end - p.start;
      break;
    }
  }
  std::string line;
  for (long long address = load; address < next; ++address) {
    const long long k = address - load;
    if (k % 16 == 0) model.addresses.push_back(Address(address));
    if (k % 16 != 0 && k % 4 == 0) line += ' ';
    const auto found = memory.find(address);
    line += found == memory.end() ? "??" : Hex(found->second, 2);
    if (k % 16 == 15) model.lines.push_back(line), line.clear();
  }
  model.lines.push_back(line);  // the last line, or the empty one after a full one
  return model;
}

}  // namespace linkload::testing
