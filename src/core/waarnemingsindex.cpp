#include "core/waarnemingsindex.h"

#include <algorithm>
#include <map>

#include "core/tekst.h"
#include "platform/herstel.h"

namespace Module1 {

namespace {

struct Open {
  Waarnemingsindex index;
  Bestandsstempel stempel;
};

std::map<std::string, Open>& indexen() {
  static std::map<std::string, Open> m;
  static const bool herstel = platform::herstel_aanmelden([] { m.clear(); });
  (void)herstel;
  return m;
}

std::string sleutel(const std::string& pad) { return bijsnijden(pad); }

}  // namespace

namespace {
// Item 5 of an observation line as it stands, at most 30 wide.
std::string_view referentieveld(std::string_view regel) {
  // In a line of the record's own widths the item starts at byte 20, after the fifth separator
  // at byte 19: there a count of the four before it stands in for four searches. Any other line
  // is searched separator by separator.
  constexpr size_t kVijfdeScheiding = 19;
  size_t b = 0;
  if (regel.size() > kVijfdeScheiding && regel[kVijfdeScheiding] == '|' &&
      std::count(regel.begin(), regel.begin() + kVijfdeScheiding, '|') == 4) {
    b = kVijfdeScheiding + 1;
  } else {
    for (int i = 0; i < 5; ++i) {
      const size_t e = regel.find('|', b);
      // a line without the item: its characters 21 to 50, where the sort reads it
      if (e == std::string_view::npos) return regel.size() > 20 ? regel.substr(20, 30) : std::string_view();
      b = e + 1;
    }
  }
  const size_t e = regel.find('|', b);
  return regel.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b).substr(0, 30);
}
}  // namespace

std::string_view waarneming_referentie(std::string_view regel) { return bijsnijden_view(referentieveld(regel)); }

bool is_waarnemingsregel(std::string_view regel) { return regel.size() >= 5 && regel.substr(1, 4) == "WAAR"; }

bool is_objectregel(std::string_view regel) { return regel.starts_with("*RIO") || regel.starts_with("*PUT"); }

std::string_view objectregel_id(std::string_view regel) {
  const size_t b = regel.find('|');
  if (b == std::string_view::npos) return {};
  const size_t e = regel.find('|', b + 1);
  return bijsnijden_view(regel.substr(b + 1, e == std::string_view::npos ? std::string_view::npos : e - b - 1));
}

Waarnemingstoewijzing::Toewijzing Waarnemingstoewijzing::regel(std::string_view regel) {
  using Soort = Toewijzing::Soort;
  if (is_objectregel(regel)) {
    laatste_[objectregel_id(regel)] = objecten_ + 1;
    return {Soort::object, objecten_++};
  }
  if (!is_waarnemingsregel(regel)) return {};
  // an entry holds its line's number + 1: 0 is the empty entry of a reference no line had yet
  const size_t* n = laatste_.zoek(waarneming_referentie(regel));
  return {Soort::waarneming, n && *n > 0 ? *n - 1 : kGeen};
}

void Waarnemingsindex::toevoegen(Keten& k, int64_t positie) {
  const auto nieuw = static_cast<uint32_t>(posities_.size());
  // Lines come in file order, and an appended line stands after all others.
  if (k.laatste == kGeen || posities_[k.laatste] < positie) {
    schakel(positie, kGeen);
    (k.laatste == kGeen ? k.eerste : volgende_[k.laatste]) = nieuw;
    k.laatste = nieuw;
    return;
  }
  uint32_t vorige = kGeen, huidige = k.eerste;
  for (; huidige != kGeen && posities_[huidige] < positie; huidige = volgende_[huidige]) vorige = huidige;
  if (huidige != kGeen && posities_[huidige] == positie) return;
  schakel(positie, huidige);
  (vorige == kGeen ? k.eerste : volgende_[vorige]) = nieuw;
}

void Waarnemingsindex::weghalen(Keten& k, int64_t positie) {
  uint32_t vorige = kGeen, huidige = k.eerste;
  for (; huidige != kGeen && posities_[huidige] < positie; huidige = volgende_[huidige]) vorige = huidige;
  if (huidige != kGeen && posities_[huidige] == positie) {
    // The link stays in the list, out of every chain.
    (vorige == kGeen ? k.eerste : volgende_[vorige]) = volgende_[huidige];
    if (k.laatste == huidige) k.laatste = vorige;
  }
}

void Waarnemingsindex::regel(int64_t positie, std::string_view regel) {
  if (is_objectregel(regel)) toevoegen(objecten_[objectregel_id(regel)], positie);
  if (!is_waarnemingsregel(regel)) return;
  toevoegen(per_referentie_.veld(referentieveld(regel)), positie);
}

void Waarnemingsindex::regel_als_vorige_elders(int64_t positie, std::string_view regel) {
  Keten* k = per_referentie_.laatste();
  if (!k) {
    this->regel(positie, regel);
    return;
  }
  toevoegen(*k, positie);
}

std::vector<int64_t> Waarnemingsindex::posities(std::string_view referentie, int64_t na) const {
  // up to the next line of the same pipe or manhole
  int64_t grens = INT64_MAX;
  const Keten* o = objecten_.zoek(referentie);
  for (uint32_t i = o ? o->eerste : kGeen; i != kGeen; i = volgende_[i])
    if (posities_[i] > na) {
      grens = posities_[i];
      break;
    }
  std::vector<int64_t> v;
  const Keten* k = per_referentie_.zoek(referentie);
  for (uint32_t i = k ? k->eerste : kGeen; i != kGeen && posities_[i] < grens; i = volgende_[i])
    if (posities_[i] > na) v.push_back(posities_[i]);
  return v;
}

void Waarnemingsindex::herschreven(int64_t positie, std::string_view oud, std::string_view nieuw) {
  if (is_waarnemingsregel(oud)) weghalen(per_referentie_[waarneming_referentie(oud)], positie);
  if (is_objectregel(oud)) weghalen(objecten_[objectregel_id(oud)], positie);
  regel(positie, nieuw);
}

void waarnemingsindex_vastleggen(const std::string& pad, Waarnemingsindex index, const Bestandsstempel& stempel) {
  indexen()[sleutel(pad)] = Open{std::move(index), stempel};
}

void waarnemingsindex_leegmaken() { indexen().clear(); }

std::optional<std::vector<int64_t>> waarnemingsposities(const std::string& pad, std::string_view referentie, int64_t na) {
  const std::string k = sleutel(pad);
  const auto nu = bestandsstempel(k);
  if (!nu) return std::nullopt;
  auto it = indexen().find(k);
  if (it == indexen().end() || !(it->second.stempel == *nu)) {
    Waarnemingsindex index;
    Regelstroom stroom(k);
    int64_t p = 0;
    std::string_view regel;
    while (stroom.volgende(p, regel)) index.regel(p, regel);
    if (stroom.fout()) return std::nullopt;
    // The state before the read: a write during it makes the next lookup read again.
    it = indexen().insert_or_assign(k, Open{std::move(index), *nu}).first;
  }
  return it->second.index.posities(referentie, na);
}

void waarnemingsindex_herschreven(const std::string& pad, int64_t positie, std::string_view oud, std::string_view nieuw) {
  const auto it = indexen().find(sleutel(pad));
  if (it == indexen().end()) return;
  const auto nu = bestandsstempel(it->first);
  // Only a file that was as the index knew it, apart from this write, keeps its index.
  if (!nu || nu->grootte != it->second.stempel.grootte || nu->inode != it->second.stempel.inode) {
    indexen().erase(it);
    return;
  }
  it->second.index.herschreven(positie, oud, nieuw);
  it->second.stempel = *nu;
}

void waarnemingsindex_toegevoegd(const std::string& pad, int64_t positie, std::string_view regel) {
  const auto it = indexen().find(sleutel(pad));
  if (it == indexen().end()) return;
  const auto nu = bestandsstempel(it->first);
  const int64_t was = it->second.stempel.grootte;
  // The line may follow a line end added for it (at most CR LF).
  if (!nu || nu->inode != it->second.stempel.inode || nu->grootte != positie - 1 + static_cast<int64_t>(regel.size()) + 2 ||
      positie - 1 < was || positie - 1 > was + 2) {
    indexen().erase(it);
    return;
  }
  it->second.index.regel(positie, regel);
  it->second.stempel = *nu;
}

void waarnemingsindex_vervallen(const std::string& pad) { indexen().erase(sleutel(pad)); }

}  // namespace Module1
