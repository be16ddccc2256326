#pragma once
// The application object from the shell's fixture, a translation table with
// the menu's words, and a small board of split-flap rows.

#include "engine/render/text_mesh.h"
#include "menus/flip_screen.h"
#include "menus/fs_letter.h"
#include "menus/mm_ui_events.h"
#include "menus/text_element.h"
#include "shell/shell_fixture.h"

#include <string>

namespace menustest {

/// The menu's words in the five languages, for the tests only.
inline constexpr const char* kMenuWords =
    "\r\nexit;Exit;Ende;Salir;Vyhod;Sair"
    "\r\nsettings;Settings;Optionen;Ajustes;Nastroiki;Ajustes"
    "\r\nplay;Play;Spielen;Jugar;Igrat;Jogar"
    "\r\nback;Back;Zurueck;Volver;Nazad;Voltar"
    "\r\ngraphics;Graphics;Grafik;Graficos;Grafika;Graficos"
    "\r\nsound;Sound;Ton;Sonido;Zvuk;Som"
    "\r\nlanguage;Language;Sprache;Idioma;Yazyk;Idioma"
    "\r\ngames;Games;Spiele;Juegos;Igry;Jogos"
    "\r\neffects;Effects;Effekte;Efectos;Effekty;Efeitos"
    "\r\nmusic;Music;Musik;Musica;Muzyka;Musica"
    "\r\nquality;Quality;Qualitaet;Calidad;Kachestvo;Qualidade"
    "\r\nnext;Next;Weiter;Siguiente;Dalee;Proximo"
    "\r\nprev;Prev;Zurueck;Anterior;Nazad;Anterior"
    "\r\nl_en;English;English;English;English;English"
    "\r\nl_de;Deutsch;Deutsch;Deutsch;Deutsch;Deutsch"
    "\r\nl_es;Espanol;Espanol;Espanol;Espanol;Espanol"
    "\r\nl_ru;Russkij;Russkij;Russkij;Russkij;Russkij"
    "\r\nl_po;Portugues;Portugues;Portugues;Portugues;Portugues"
    "\r\nFast;Fast;Schnell;Rapido;Bystro;Rapido"
    "\r\nGood;Good;Schoen;Bonito;Krasivo;Bonito"
    "\r\nmoneyWin;Earn NEWLINE$$$;Verdiene NEWLINE$$$;Gana NEWLINE$$$;Zarabotai NEWLINE$$$;Ganhe NEWLINE$$$"
    "\r\nmoneyHS;Beat NEWLINE$$$;Schlage NEWLINE$$$;Supera NEWLINE$$$;Pobei NEWLINE$$$;Supere NEWLINE$$$"
    "\r\nusePU;Use a revive?;Wiederbeleben?;Revivir?;Vozrodit?;Reviver?";

inline const char* const kRowNames[8] = {"mainTop", "mainUpper", "mainLower", "mainBottom",
                                         "sbTop",   "sbUpper",   "sbLower",   "sbBottom"};

/// One row of flaps: each letter an object with its text on a child.
inline plovik::TextElement& BuildRow(eng::World& w, eng::Transform& parent, const std::string& name, int letters,
                                     plovik::TextElement::Align align = plovik::TextElement::Align::center) {
  eng::Object& rowObj = w.Create(name, &parent);
  auto& row = rowObj.Add<plovik::TextElement>();
  row.elementName = name;
  row.alignment = align;
  for (int i = 0; i < letters; ++i) {
    eng::Object& flap = w.Create(name + "_" + std::to_string(i), &rowObj.GetTransform());
    eng::Object& face = w.Create("Face", &flap.GetTransform());
    face.Add<eng::TextMesh>();
    row.letters.emplace_back(&flap.Add<plovik::FSLetter>());
  }
  return row;
}

/// What a row shows now, one character a letter (blank for an empty face).
inline std::string Shown(const plovik::TextElement& row) {
  std::string out;
  for (const auto& l : row.letters) {
    const eng::TextMesh* tm = l ? l->tm.Get() : nullptr;
    out += tm && !tm->text.empty() ? tm->text : " ";
  }
  return out;
}

inline std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

class MenuTest : public shelltest::ShellTest {
 protected:
  /// The table is read again at the next language call.
  void AddMenuWords() {
    Tom().lang += kMenuWords;
    Tom().languageLoaded = false;
    Tom().SetLanguage(1, false);
  }
  /// Scene 1 holds the application object; scene 2 is built by menu.
  void StartWith(std::function<void(eng::World&)> menu) {
    world_ = std::make_unique<eng::World>();
    world_->RegisterScene(1, {"Logo", [](eng::World& w) { BuildAppObject(w); }});
    world_->RegisterScene(2, {"Menu", std::move(menu)});
    world_->RegisterScene(3, {"Board", [](eng::World& w) { w.Create("Board"); }});
    Open(1);
    AddMenuWords();
    Open(2);
  }
};

}  // namespace menustest
