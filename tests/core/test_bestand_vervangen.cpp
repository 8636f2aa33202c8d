// Whole-file replacement: a line of another length, the backup, links and files not to write.
#include "schrijven_proef.h"

using namespace schrijfproef;

namespace {

// A line written in another length than the one it replaces (a line another program wrote a byte
// short, written back in its full widths, or the other way round): the file is written anew with
// only that line changed, the lines after it move by the difference, and the keys of every tree's
// rows behind it, and the current pipe's position, move with them.
TEST_F(Schrijven, ALineOfAnotherLengthIsWrittenThroughTheWholeFile) {
  std::vector<Bestandsregel> rioolregels;
  for (const auto& r : regels)
    if (r.tekst.starts_with("*RIOO")) rioolregels.push_back(r);
  ASSERT_GE(rioolregels.size(), 3u);
  const Bestandsregel& eerste_riool = rioolregels[0];
  const Bestandsregel& tweede = rioolregels[1];
  platform::Boom boom, andere_boom;
  const auto rij = [&](platform::Boom& b, const Bestandsregel& r, const std::string& staart) {
    platform::Knoop* k = b.ExtractNode(b.Add("rij"));
    k->SetCell(1000, regel_sleutel(pad, r.positie, r.tekst) + staart);
    return k;
  };
  platform::Knoop* ervoor = rij(boom, regels[0], "");
  platform::Knoop* zelf = rij(boom, eerste_riool, "|7");
  platform::Knoop* erna = rij(boom, tweede, "|8");
  platform::Knoop* elders = rij(andere_boom, tweede, "");
  // Rows as the file reader makes them, their file's part of the key held once by the tree.
  const auto gedeelde_rij = [&](const std::string& bestand, const Bestandsregel& r, const std::string& staart) {
    platform::Knoop* k = andere_boom.ExtractNode(andere_boom.Add("rij"));
    k->SetCell1000(andere_boom.gedeeld(regel_sleutel_pad(bestand)), regel_sleutel_rest(r.positie, r.tekst) + staart);
    return k;
  };
  platform::Knoop* gedeeld_erna = gedeelde_rij(pad, tweede, "|9");
  platform::Knoop* gedeeld_ervoor = gedeelde_rij(pad, regels[0], "");
  platform::Knoop* ander_bestand = gedeelde_rij(pad + ".ander", tweede, "");
  state().huidig_inspectiebestand = pad;
  records().riool_positie = tweede.positie;

  struct Geval {
    const char* naam;
    int64_t verschil;
  };
  std::string nu = oud;
  int64_t verschoven = 0;
  for (const Geval& g : {Geval{"a byte longer", 1}, Geval{"three bytes shorter", -3}}) {
    SCOPED_TRACE(g.naam);
    const std::string oude_regel = regel_sleutel_lezen(zelf->Cells(1000))->rest.substr(0, eerste_riool.tekst.size() + static_cast<size_t>(verschoven));
    std::string nieuwe_regel = oude_regel;
    if (g.verschil > 0) nieuwe_regel.insert(6, std::string(static_cast<size_t>(g.verschil), 'N'));
    else nieuwe_regel.erase(6, static_cast<size_t>(-g.verschil));
    const SchrijfUitkomst u = knoop_regel_herschrijven(zelf->Cells(1000), nieuwe_regel);
    ASSERT_TRUE(u.gelukt()) << u.melding;
    EXPECT_EQ(u.positie, eerste_riool.positie);
    // Byte for byte: only the line changed; no scratch file stays beside the file.
    nu.replace(static_cast<size_t>(eerste_riool.positie - 1), oude_regel.size(), nieuwe_regel);
    EXPECT_EQ(lees_bestand(pad), nu);
    EXPECT_FALSE(std::filesystem::exists(vervangbestand_naam(pad)));
    EXPECT_FALSE(std::filesystem::exists(journaal_naam(pad)));
    zelf->SetCell(1000, u.cel + "|7");
    verschoven += g.verschil;
    // The rows behind it in both trees point at their lines again; the one before did not move.
    for (const platform::Knoop* k : {erna, elders}) {
      const auto d = regel_sleutel_lezen(k->Cells(1000));
      EXPECT_EQ(d->positie, tweede.positie + verschoven);
      EXPECT_EQ(nu.compare(static_cast<size_t>(d->positie - 1), tweede.tekst.size(), tweede.tekst), 0);
    }
    EXPECT_EQ(regel_sleutel_lezen(erna->Cells(1000))->rest, tweede.tekst + "|8");
    EXPECT_EQ(regel_sleutel_lezen(ervoor->Cells(1000))->positie, 1);
    EXPECT_EQ(records().riool_positie, tweede.positie + verschoven);
    // Those move as well and go on sharing it; a row of another file stays where it was.
    ASSERT_NE(gedeeld_erna->Cel1000Begin(), nullptr);
    EXPECT_EQ(sleutelrest_positie(gedeeld_erna->Cel1000Rest()), tweede.positie + verschoven);
    EXPECT_EQ(sleutelrest_positie(gedeeld_ervoor->Cel1000Rest()), 1);
    EXPECT_EQ(sleutelrest_positie(ander_bestand->Cel1000Rest()), tweede.positie);
  }
  EXPECT_EQ(gedeeld_erna->Cells(1000), regel_sleutel(pad, tweede.positie + verschoven, tweede.tekst + "|9"));
  // The row behind it writes in place at its new position.
  const std::string nieuw = gewijzigd(tweede.tekst, 6, "Y");
  ASSERT_TRUE(knoop_regel_herschrijven(erna->Cells(1000), nieuw).gelukt());
  nu.replace(static_cast<size_t>(tweede.positie + verschoven - 1), nieuw.size(), nieuw);
  EXPECT_EQ(lees_bestand(pad), nu);
  EXPECT_TRUE(omgeving.dialogs().getoond.empty());
}

TEST_F(Schrijven, WholeFileRewriteKeepsBackupAndLeavesNoScratchFile) {
  const std::string bak = backup_naam(pad);
  const std::string nieuw = oud.substr(0, static_cast<size_t>(regels[1].positie - 1));
  ASSERT_TRUE(bestand_vervangen(pad, nieuw, *bestandsstempel(pad), bak).gelukt());
  EXPECT_EQ(lees_bestand(pad), nieuw);
  EXPECT_EQ(lees_bestand(bak), oud);
  EXPECT_FALSE(std::filesystem::exists(vervangbestand_naam(pad)));
  EXPECT_FALSE(std::filesystem::exists(vervangbestand_naam(bak)));
}

TEST_F(Schrijven, WholeFileRewriteFollowsALinkAndRefusesAFileTheUserMayNotWrite) {
  // Through a link: the target is rewritten in its own folder and both names see the new content.
  const std::string link = omgeving.pad("link.RIB");
  std::filesystem::create_symlink(pad, link);
  ASSERT_TRUE(bestand_vervangen(link, "nieuw\r\n").gelukt());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(lees_bestand(pad), "nieuw\r\n");
  EXPECT_EQ(lees_bestand(link), "nieuw\r\n");
  EXPECT_FALSE(std::filesystem::exists(vervangbestand_naam(link)));

  // Another user's write-protected file in a folder this user may write in.
  if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
  const std::string map = omgeving.pad("gedeeld");
  std::filesystem::create_directories(map);
  const std::string vreemd = map + "/vreemd.RIB";
  testsupport::schrijf_bestand(vreemd, oud);
  ::chmod(vreemd.c_str(), 0444);
  ::chmod(map.c_str(), 0777);
  ::chmod(omgeving.map().c_str(), 0755);
  const pid_t kind = ::fork();
  ASSERT_GE(kind, 0);
  if (kind == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(bestand_vervangen(vreemd, "x").status == SchrijfStatus::schrijffout ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(kind, &status, 0), kind);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(lees_bestand(vreemd), oud);
  struct stat st {};
  ASSERT_EQ(::stat(vreemd.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
}


}  // namespace
