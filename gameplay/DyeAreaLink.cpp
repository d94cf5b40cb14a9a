#include "gameplay/DyeAreaLink.h"

#include "gameplay/DyeArea.h"

namespace vx {

void DyeAreaLink::Awake() {
  if (!dyeArea) dyeArea = GetComponent<DyeArea>();
}

void DyeAreaLink::DyeLinked() {
  if (dyeArea) dyeArea->Fill();
  for (DyeAreaLink* link : linkedAreas) {
    if (link && link->dyeArea) link->dyeArea->Fill();
  }
}

}  // namespace vx
