# Writes settings.ini with the recreation defaults into the portable folder,
# unless the folder already has one (it then holds the user's choices).
if(EXISTS "${TARGET}")
  return()
endif()
string(TIMESTAMP now "%d.%m.%Y %H:%M:%S")
file(WRITE "${TARGET}"
  "[SkinFile]\r\nLastUsed=0\r\n"
  "[Language]\r\nLastUsed=German\r\n"
  "[Usage-Stats]\r\nprogram starts=0\r\n"
  "[Kelvora-Version]\r\nVersion=v3.120114\r\n"
  "[Updated]\r\nLastUpdated=${now}\r\n")
