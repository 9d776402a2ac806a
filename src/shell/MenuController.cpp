#include "shell/MenuController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lives/TimeValue.h"
#include "lives/VitalonManager.h"
#include "shell/LanguageController.h"

namespace velmora {

MenuController::MenuController()
    : origBGColor(engine::Color::FromBytes(160, 160, 160, 255)),
      origBGColor2(engine::Color::FromBytes(35, 35, 35, 255)) {}

void MenuController::Awake() {
  LanguageController::FirstRunChoice();
}

void MenuController::OnEnable() {
  // A life that comes (a video, the regeneration) or goes while the Start panel shows moves the
  // gate at once, not at the next opening of the panel.
  amountHandle_ = VitalonManager::OnAmountChanged.Add([this](int, const TimeBasedValue&) {
    if (StartUICanvas->ActiveInHierarchy()) ApplyStartGate();
  });
}

void MenuController::OnDisable() {
  VitalonManager::OnAmountChanged.Remove(amountHandle_);
}

void MenuController::Start() {
  engine::Application::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(60);
  VersionTxt->SetText("Version : " + std::string(engine::Application::Version()));
}

void MenuController::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  if (CurrentScene == "Title Screen") {
    ExitGame();
  } else if (CurrentScene == "Start Screen") {
    StartUICanvas->SetActive(false);
    OpenTitleScene();
  } else if (CurrentScene == "Extras Screen") {
    ExtrasBackFunc();
  } else if (CurrentScene == "About Screen") {
    AboutBackFunc();
  } else if (CurrentScene == "Cevap Screen") {
    CevapBackFunc();
  } else if (CurrentScene == "Readings Screen") {
    ReadingsBackFunc();
  }
}

void MenuController::OpenTitleScene() {
  ClickSound();
  TitleUICanvas->SetActive(true);
  CurrentScene = "Title Screen";
}

void MenuController::OpenStartScene() {
  ClickSound();
  TitleUICanvas->SetActive(false);
  StartUICanvas->SetActive(true);
  CurrentScene = "Start Screen";
  ApplyStartGate();
}

void MenuController::ApplyStartGate() {
  // Without a life left the ask button gives way to the hint, so the Cevap panel stays out of
  // reach until a life comes back.
  const bool canAsk = VitalonManager::GetAmount(TimeValue::Life) != 0;
  NewGameBTN->GetObject().SetActive(canAsk);
  TipText->GetObject().SetActive(!canAsk);
}

void MenuController::OpenCevapScene() {
  ClickSound();
  StartUICanvas->SetActive(false);
  // The answer of the last visit goes whichever way that visit was left (the back key keeps it).
  CevapBTG2->SetActive(false);
  CevapUICanvas->SetActive(true);
  // The countdown's name. Written as a count of one letter: GCC 12 at -O3 wrongly warns
  // (-Wrestrict) on a one-letter literal assigned to a string.
  CurrentScene.assign(1, 'x');
  Background->SetColor(origBGColor2);
}

void MenuController::OpenExtrasScene() {
  ClickSound();
  TitleUICanvas->SetActive(false);
  ExtrasUICanvas->SetActive(true);
  CurrentScene = "Extras Screen";
}

void MenuController::OpenAboutScene() {
  ClickSound();
  TitleUICanvas->SetActive(false);
  AboutUICanvas->SetActive(true);
  CurrentScene = "About Screen";
}

void MenuController::OpenReadingsScene() {
  ClickSound();
  ExtrasUICanvas->SetActive(false);
  ReadingsUICanvas->SetActive(true);
  CurrentScene = "Readings Screen";
}

void MenuController::StartBackFunc() {
  StartUICanvas->SetActive(false);
  OpenTitleScene();
}

void MenuController::ExtrasBackFunc() {
  ExtrasUICanvas->SetActive(false);
  OpenTitleScene();
}

void MenuController::AboutBackFunc() {
  AboutUICanvas->SetActive(false);
  OpenTitleScene();
}

void MenuController::ReadingsBackFunc() {
  ReadingsUICanvas->SetActive(false);
  OpenExtrasScene();
}

void MenuController::CevapBackFunc() {
  CevapUICanvas->SetActive(false);
  OpenTitleScene();
  Background->SetColor(origBGColor);
}

void MenuController::Cevap2BackFunc() {
  CevapBTG2->SetActive(false);
  CevapBackFunc();
}

void MenuController::AskAgainFunc() {
  // Hidden and shown again, the panel starts its countdown afresh behind the closed back-key gate.
  CevapUICanvas->SetActive(false);
  if (VitalonManager::GetAmount(TimeValue::Life) == 0) {
    Background->SetColor(origBGColor);
    OpenStartScene();
    return;
  }
  OpenCevapScene();
}

void MenuController::ExitGame() {
  StartSequence(ExitGameIE());
}

void MenuController::ClickSound() {
  Beeper->clip = Click;
  engine::Instantiate(Beeper->GetObject());
}

engine::Sequence MenuController::ExitGameIE() {
  ClickSound();
  co_await engine::WaitForSeconds(Click->Length());
  engine::Application::Quit();
}

}  // namespace velmora
